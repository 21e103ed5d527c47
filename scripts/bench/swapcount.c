// Counts buffer swaps of a program it is preloaded into, the same way for every program:
// once the file SWAPCOUNT_START_FILE exists (when it is set) and SWAPCOUNT_WARMUP_FRAMES swaps
// more (default 0), then SWAPCOUNT_WARMUP seconds, it counts SWAPCOUNT_SECONDS seconds of them,
// writes
//   "<frames> <seconds> <shortest frame ms> <median frame ms> <p95 frame ms> <longest frame ms>
//    <CPU ms a frame>"
// to $SWAPCOUNT_OUT and ends the process. The SDL2 swap, the older SDL 1.2 one and a direct
// glXSwapBuffers (programs on other window libraries) are all caught; a glX swap made inside
// one of the SDL swaps is not counted twice. The CPU time is the whole process's, every thread
// (a software renderer's workers too): on a busy machine it moves much less than the frame rate.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

enum { kMaxFrames = 1 << 20 };
static float intervals[kMaxFrames];
static int in_sdl_swap = 0;

static double clock_seconds(clockid_t id) {
  struct timespec t;
  clock_gettime(id, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}
static double now(void) { return clock_seconds(CLOCK_MONOTONIC); }

static double env_seconds(const char* name, double fallback) {
  const char* v = getenv(name);
  return v && *v ? atof(v) : fallback;
}

static int by_value(const void* a, const void* b) {
  const float x = *(const float*)a, y = *(const float*)b;
  return (x > y) - (x < y);
}

static void report(long frames, double seconds, double cpu_seconds) {
  const long n = frames < kMaxFrames ? frames : kMaxFrames;
  qsort(intervals, (size_t)n, sizeof intervals[0], by_value);
  const char* out = getenv("SWAPCOUNT_OUT");
  FILE* f = out && *out ? fopen(out, "w") : stderr;
  if (!f) return;
  if (n > 0) {
    long p95 = (long)(0.95 * (double)n);
    if (p95 >= n) p95 = n - 1;
    fprintf(f, "%ld %.6f %.3f %.3f %.3f %.3f %.3f\n", frames, seconds, intervals[0], intervals[n / 2], intervals[p95],
            intervals[n - 1], cpu_seconds * 1e3 / (double)frames);
  } else {
    fprintf(f, "%ld %.6f\n", frames, seconds);
  }
  if (f != stderr) fclose(f);
}

static void counted(void) {
  static double first = -1.0, start = -1.0, last = -1.0, cpu_start = 0.0;
  static long frames = 0, skipped = 0;
  static int started = 0;
  if (!started) {
    const char* start_file = getenv("SWAPCOUNT_START_FILE");
    if (start_file && *start_file && access(start_file, F_OK) != 0) return;
    started = 1;
  }
  const double t = now();
  // A program on a fixed frame delta can ask for a number of frames first, whatever they take.
  if (skipped < (long)env_seconds("SWAPCOUNT_WARMUP_FRAMES", 0.0)) {
    ++skipped;
    return;
  }
  if (first < 0) first = t;
  if (t - first < env_seconds("SWAPCOUNT_WARMUP", 3.0)) return;
  if (start < 0) {
    start = last = t;
    cpu_start = clock_seconds(CLOCK_PROCESS_CPUTIME_ID);
    return;
  }
  if (frames < kMaxFrames) intervals[frames] = (float)((t - last) * 1e3);
  last = t;
  ++frames;
  if (t - start >= env_seconds("SWAPCOUNT_SECONDS", 10.0)) {
    report(frames, t - start, clock_seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_start);
    _exit(0);
  }
}

void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*) = 0;
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  ++in_sdl_swap;
  real(window);
  --in_sdl_swap;
  counted();
}

void SDL_GL_SwapBuffers(void) {
  static void (*real)(void) = 0;
  if (!real) real = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
  ++in_sdl_swap;
  real();
  --in_sdl_swap;
  counted();
}

void glXSwapBuffers(void* display, unsigned long drawable) {
  static void (*real)(void*, unsigned long) = 0;
  if (!real) real = (void (*)(void*, unsigned long))dlsym(RTLD_NEXT, "glXSwapBuffers");
  real(display, drawable);
  if (!in_sdl_swap) counted();
}
