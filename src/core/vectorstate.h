#ifndef VECTORSTATE_H
#define VECTORSTATE_H

// Painting code may leave the upper halves of the processor's AVX registers
// in use; until they are cleared, this program's SSE arithmetic runs several
// times slower on some processors (measured: detection three times slower
// right after a progress dialog was painted). Long numeric passes that follow
// event processing call this first. Nothing happens without AVX.
void clearUpperVectorState();

#endif // VECTORSTATE_H
