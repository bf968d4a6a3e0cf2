#pragma once
// PIVLU at a chosen width of its column operations, so that each width can be checked
// against the element-by-element factors. PIVLU itself takes the widest the processor has.
#include <cstdint>

namespace korvan {

// As PIVLU, the columns worked WIDTH entries at a time: 4, or 8 where the processor has
// 256-bit registers (otherwise 4). The factors are the same for every width.
void PIVLU_WIDTH(std::int32_t WIDTH, std::int32_t &N, float *A, std::int32_t NDIM,
                 std::int32_t *IPC, std::int32_t *IPR);

} // namespace korvan
