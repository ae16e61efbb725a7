#ifndef VECTORSTATE_P_H
#define VECTORSTATE_P_H

// Qt's and the C library's AVX routines can return with the upper halves of the
// vector registers still in use; the SSE code of our long loops then runs at a
// fraction of its speed until they are cleared. Called before such loops.
inline void clearUpperVectorState()
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        asm volatile("vzeroupper");
#endif
}

#endif // VECTORSTATE_P_H
