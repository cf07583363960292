/*
 * Maps bytes through a 256-entry table by one of two routes with the same result: a plain loop, or
 * a loop of 64-byte steps that hands its remainder to the plain one. The processor is asked once,
 * on the first call, and the answer serves the later calls.
 */
#include "views/byte_table_lookup.h"

#include <immintrin.h>

namespace vemo::robot_platforms::kairon::gui {
namespace {

void lookUpOneByOne(const uint8_t* in, uint8_t* out, size_t count, const uint8_t* table)
{
    for (size_t i = 0; i < count; ++i) out[i] = table[in[i]];
}

// Each byte picks from the table's lower or upper 128 entries by its low 7
// bits; its top bit chooses between the two picks.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void lookUpBy64(const uint8_t* in, uint8_t* out,
                                                                      size_t count, const uint8_t* table)
{
    const __m512i first = _mm512_loadu_si512(table);
    const __m512i second = _mm512_loadu_si512(table + 64);
    const __m512i third = _mm512_loadu_si512(table + 128);
    const __m512i fourth = _mm512_loadu_si512(table + 192);
    size_t i = 0;
    for (; i + 64 <= count; i += 64) {
        const __m512i index = _mm512_loadu_si512(in + i);
        // Byte 200 has low bits 72 and its top bit set, so the blend takes entry 72 of the upper
        // half, which is table[200].
        const __m512i lower = _mm512_permutex2var_epi8(first, index, second);
        const __m512i upper = _mm512_permutex2var_epi8(third, index, fourth);
        _mm512_storeu_si512(out + i, _mm512_mask_blend_epi8(_mm512_movepi8_mask(index), lower, upper));
    }
    lookUpOneByOne(in + i, out + i, count - i, table);
}

bool hasBytePermutes()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw");
}

} // namespace

void lookUpBytes(const uint8_t* in, uint8_t* out, size_t count, const std::array<uint8_t, 256>& table)
{
    // Initialised once even when several threads arrive together; lookUpBy64 must run only where
    // these instructions exist.
    static const bool permutes = hasBytePermutes();
    if (permutes)
        lookUpBy64(in, out, count, table.data());
    else
        lookUpOneByOne(in, out, count, table.data());
}

} // namespace vemo::robot_platforms::kairon::gui
