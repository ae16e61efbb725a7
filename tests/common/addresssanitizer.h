#ifndef ADDRESSSANITIZER_H
#define ADDRESSSANITIZER_H

// VEXA_ADDRESS_SANITIZER is 1 in a build with AddressSanitizer. It maps
// terabytes of shadow memory and keeps freed memory aside: it cannot start
// under an address-space limit, and what a process holds at its height is
// not the program's.
#if defined(__SANITIZE_ADDRESS__)
#define VEXA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXA_ADDRESS_SANITIZER 1
#endif
#endif

#endif // ADDRESSSANITIZER_H
