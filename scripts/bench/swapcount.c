// Counts buffer swaps of a program it is preloaded into, the same way for every program:
// after SWAPCOUNT_WARMUP_FRAMES swaps (default 0), then SWAPCOUNT_WARMUP seconds, it counts SWAPCOUNT_SECONDS seconds of them, writes
// "<frames> <seconds>" to $SWAPCOUNT_OUT and ends the process. Both the SDL2 swap and the
// older SDL 1.2 one are caught, whichever the program calls.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static double env_seconds(const char* name, double fallback) {
  const char* v = getenv(name);
  return v && *v ? atof(v) : fallback;
}

static void counted(void) {
  static double first = -1.0, start = -1.0;
  static long frames = 0, skipped = 0;
  const double t = now();
  // A program on a fixed frame delta can ask for a number of frames first, whatever they take.
  if (skipped < (long)env_seconds("SWAPCOUNT_WARMUP_FRAMES", 0.0)) {
    ++skipped;
    return;
  }
  if (first < 0) first = t;
  if (t - first < env_seconds("SWAPCOUNT_WARMUP", 3.0)) return;
  if (start < 0) {
    start = t;
    return;
  }
  ++frames;
  if (t - start >= env_seconds("SWAPCOUNT_SECONDS", 10.0)) {
    const char* out = getenv("SWAPCOUNT_OUT");
    FILE* f = out && *out ? fopen(out, "w") : stderr;
    if (f) {
      fprintf(f, "%ld %.6f\n", frames, t - start);
      if (f != stderr) fclose(f);
    }
    _exit(0);
  }
}

void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*) = 0;
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  real(window);
  counted();
}

void SDL_GL_SwapBuffers(void) {
  static void (*real)(void) = 0;
  if (!real) real = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
  real();
  counted();
}
