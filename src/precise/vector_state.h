#pragma once
// The sky's code meets a processor state that other code may leave behind.
//
// ERFA (and libm's SSE paths) are compiled to legacy SSE instructions. When
// code before them used 256-bit AVX registers and returned without
// VZEROUPPER, the upper halves stay "in use", and every SSE instruction then
// pays for merging into them: a year of the sky runs about five times
// slower. Qt Core 6.4's string hash does exactly that on processors with
// VAES (its 256-bit aeshash returns without VZEROUPPER), and the command-line
// tool hashes option names before it computes a year. Each computation of
// the sky therefore starts from a clean state.

namespace precise {

// Marks the upper halves of the AVX registers as unused (VZEROUPPER) where
// the processor has AVX; does nothing elsewhere. Costs a cycle or two.
void ClearUpperVectorState();

} // namespace precise
