#pragma once
// Every benchmark measures the shipped game: the level files, bikes and settings of this source
// tree, wherever the benchmark is started from. Without them it stops with an error instead of
// timing a stand-in track.

namespace crank::bench {

// Checked once before main(); callable again to read the level count.
int realLevelCount();

}  // namespace crank::bench
