/*
 * Provides the one shared link state, created on first use.
 */
#include "kvtx/link/link_state.h"

namespace kvtx {

LinkState& linkState() {
  static LinkState state;
  return state;
}

}  // namespace kvtx
