/* Links a resource object into a 32-bit PE image: the x86-64 MinGW linker knows the i386pe
   emulation but ships no default script for it. */
OUTPUT_FORMAT(pei-i386)
SECTIONS
{
  .rsrc __image_base__ + __section_alignment__ : { *(.rsrc) *(SORT(.rsrc$*)) }
}
