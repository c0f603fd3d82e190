// The engine's mechanisms that the step tables of the coming dialogs need, each on the virtual
// clock with its timing stated.
#include "tests/kvtx/link/engine/engine_fixture.h"

namespace kvtx {
namespace {

using testing::EngineTest;

}  // namespace
}  // namespace kvtx
