// How many sample frames an Ogg Vorbis file can decode to at most, told from
// its page headers alone, without decoding a packet. The mixer's chunk loader
// allocates for the stream's length as the Vorbis file reader reports it, and
// that reader takes each chained stream's length from the granule position of
// its last page, which a file may set to anything.
#pragma once

#include <cstdint>
#include <string>

// The bound when a page claims an impossible granule position.
inline constexpr std::uint64_t kUnboundedFrames = UINT64_MAX;

// An upper bound of the sample frames the Vorbis file reader reports for
// `bytes`, a whole Ogg file: the largest granule position of each run of pages
// of one stream, summed over the runs (the streams of a chained file). Every
// place that holds the capture pattern "OggS" and a whole page header counts
// as a page, as the reader may find one there when it searches backwards for a
// stream's last page; a page whose granule position is -1 (no packet ends on
// it) is skipped, as the reader skips it; any other negative one makes the
// bound kUnboundedFrames.
std::uint64_t oggFramesBound(const std::string& bytes);
