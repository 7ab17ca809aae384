// The predecoded table: a few thousand specialised handlers, one per opcode
// shape, and a pointer to one of them for every opcode word.
#include "cpu/predecoded.h"

namespace vexal::cpu {

constinit const PredecodedTable kPredecodedTable = BuildPredecodedTable();

}  // namespace vexal::cpu
