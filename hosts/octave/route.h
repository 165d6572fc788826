// Whether this Octave build takes the hand-over route of handover.cpp:
// COMPOSITIONLIST_HANDOVER is 1 where a large result's pages are moved into
// an Octave array's own storage, and 0 where Octave's own path returns it.
// CMake's configure step compiles this header to say which path it chose.
//
// The route is for the releases the project tests without polymorphic
// allocators, whose MEX interface copies every returned numeric array:
// Octave 7 (Debian 12's 7.3) and 9 (Debian 13's 9.4).  Releases built with
// polymorphic allocators (Debian sid's 11.3) hand a returned block over
// themselves; releases before 7 free an adopted block with delete[]; and
// every other major is untested, so the route's reliance on how Octave
// adopts and frees an array's storage is unchecked there.  A system
// without mremap could only copy.  All of these keep Octave's own path.
#pragma once

#include <octave/octave-config.h>
#include <octave/version.h>

#if defined(__linux__) && !defined(OCTAVE_HAVE_STD_PMR_POLYMORPHIC_ALLOCATOR) && \
    (OCTAVE_MAJOR_VERSION == 7 || OCTAVE_MAJOR_VERSION == 9)
#define COMPOSITIONLIST_HANDOVER 1
#else
#define COMPOSITIONLIST_HANDOVER 0
#endif
