// Whether this Octave build takes the large results of a MEX file as
// values of their own (adoption.h): COMPOSITIONLIST_RESULT_AS_OCTAVE_VALUE
// is 1 where a result's block becomes an Octave array's own storage, and 0
// where Octave's own path returns it.  CMake's configure step compiles this
// header to say which path it chose.
//
// Only for the releases the project tests whose MEX interface copies every
// returned numeric array (built without polymorphic allocators): Octave 7
// (Debian 12's 7.3) and 9 (Debian 13's 9.4).  Releases with polymorphic
// allocators (Debian sid's 11.3) take a MEX file's double and single
// blocks themselves; releases before 7 free an adopted block with
// delete[]; other majors are untested.  All keep Octave's own path
// (docs/performance.md, "How a result reaches Octave without a copy").
// Nothing on the route is Linux's own: it is taken on the portable path
// too (hosts/pages/large_blocks.h).
#pragma once

#include <octave/octave-config.h>
#include <octave/version.h>

// Whether Octave's own path takes a returned array's block as it is (an
// Octave built with polymorphic allocators) rather than copying it.
#if defined(OCTAVE_HAVE_STD_PMR_POLYMORPHIC_ALLOCATOR)
#define COMPOSITIONLIST_OCTAVE_TAKES_BLOCKS 1
#else
#define COMPOSITIONLIST_OCTAVE_TAKES_BLOCKS 0
#endif

#if !COMPOSITIONLIST_OCTAVE_TAKES_BLOCKS && (OCTAVE_MAJOR_VERSION == 7 || OCTAVE_MAJOR_VERSION == 9)
#define COMPOSITIONLIST_RESULT_AS_OCTAVE_VALUE 1
#else
#define COMPOSITIONLIST_RESULT_AS_OCTAVE_VALUE 0
#endif
