// Whether this Octave build gives large results to Octave as values of
// their own (handover.cpp): COMPOSITIONLIST_RESULT_AS_OCTAVE_VALUE is 1
// where a large result's pages are moved into an Octave array's own
// storage, and 0 where Octave's own path returns it.  CMake's configure
// step compiles this header to say which path it chose.
//
// Only for the releases the project tests whose MEX interface copies every
// returned numeric array (built without polymorphic allocators): Octave 7
// (Debian 12's 7.3) and 9 (Debian 13's 9.4).  Releases with polymorphic
// allocators (Debian sid's 11.3) take a MEX file's block themselves;
// releases before 7 free an adopted block with delete[]; other majors are
// untested; a system without mremap could only copy.  All keep Octave's
// own path (docs/performance.md, "How a result reaches Octave without a
// copy").
#pragma once

#include <octave/octave-config.h>
#include <octave/version.h>

#if defined(__linux__) && !defined(OCTAVE_HAVE_STD_PMR_POLYMORPHIC_ALLOCATOR) && \
    (OCTAVE_MAJOR_VERSION == 7 || OCTAVE_MAJOR_VERSION == 9)
#define COMPOSITIONLIST_RESULT_AS_OCTAVE_VALUE 1
#else
#define COMPOSITIONLIST_RESULT_AS_OCTAVE_VALUE 0
#endif
