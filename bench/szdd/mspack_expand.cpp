// The peer of our SZDD expansion that libmspack itself offers: its SZDD decompressor on its
// default file system (buffered C stdio), named input to named output, as libmspack's own
// example programs use it. mspack_expand INPUT OUTPUT.
#include <mspack.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: mspack_expand INPUT OUTPUT\n", stderr);
    return 2;
  }
  msszdd_decompressor* szdd = mspack_create_szdd_decompressor(nullptr);
  if (szdd == nullptr) return 1;
  msszddd_header* header = szdd->open(szdd, argv[1]);
  int result = header == nullptr ? szdd->last_error(szdd) : szdd->extract(szdd, header, argv[2]);
  if (header != nullptr) szdd->close(szdd, header);
  mspack_destroy_szdd_decompressor(szdd);
  if (result != MSPACK_ERR_OK) std::fprintf(stderr, "mspack_expand: error %d\n", result);
  return result == MSPACK_ERR_OK ? 0 : 1;
}
