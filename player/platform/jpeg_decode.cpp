#include "jpeg_decode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace {

// The most memory libjpeg may take for its own buffers (the coefficients of a
// progressive picture among them).
constexpr long kMaxJpegMemory = 256L << 20;

// libjpeg's error manager, with the way back to the guarded step and the first
// error's text. The manager comes first, so libjpeg's pointer to it is this.
struct JpegErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf back{};
    std::string problem;
};

// Returns to the guarded step. Nothing with a destructor may be alive here:
// longjmp skips the frames between.
[[noreturn]] void backToStep(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1);
}

// The error text kept for the caller, or none when an earlier error set it.
std::string* firstProblem(j_common_ptr info) {
    std::string& problem = reinterpret_cast<JpegErrors*>(info->err)->problem;
    return problem.empty() ? &problem : nullptr;
}

// libjpeg's fatal errors: their text, then back to the guarded step.
[[noreturn]] void onError(j_common_ptr info) {
    if (std::string* problem = firstProblem(info)) {
        problem->assign(JMSG_LENGTH_MAX, '\0');
        (*info->err->format_message)(info, problem->data());
        problem->resize(std::strlen(problem->c_str()));
    }
    backToStep(info);
}

// Stops the decoding with `text` as the problem.
[[noreturn]] void stopWith(j_common_ptr info, const char* text) {
    if (std::string* problem = firstProblem(info)) *problem = text;
    backToStep(info);
}

// libjpeg's warnings (corrupt data it works around) are not shown.
void noMessage(j_common_ptr) {}

// libjpeg's progress callback: stops a picture with more scans than the limit.
void countScans(j_common_ptr info) {
    if (!info->is_decompressor || reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kMaxJpegScans)
        return;
    if (std::string* problem = firstProblem(info)) *problem = "more than " + std::to_string(kMaxJpegScans) + " scans";
    backToStep(info);
}

// Owns libjpeg's decompression structure and its error and progress managers.
class JpegReader {
public:
    JpegReader() {
        info_.err = jpeg_std_error(&errors_.manager);
        errors_.manager.error_exit = onError;
        errors_.manager.output_message = noMessage;
        progress_.progress_monitor = countScans;
    }
    ~JpegReader() {
        if (created_) jpeg_destroy_decompress(&info_);
    }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    // Creates the structure over `size` bytes at `data`; inside a guarded step.
    void open(const unsigned char* data, std::size_t size) {
        jpeg_create_decompress(&info_);
        created_ = true;
        info_.progress = &progress_;
        info_.mem->max_memory_to_use = kMaxJpegMemory;
        jpeg_mem_src(&info_, data, static_cast<unsigned long>(size));
    }
    jpeg_decompress_struct& info() { return info_; }
    JpegErrors& errors() { return errors_; }

private:
    JpegErrors errors_;
    jpeg_progress_mgr progress_{};
    jpeg_decompress_struct info_{};
    bool created_ = false;
};

// Runs one step of the decoding. libjpeg's errors come back here through
// longjmp, so a step holds no object with a destructor. False after an error.
template <typename Step>
bool guarded(JpegErrors& errors, const Step& step) {
    if (setjmp(errors.back)) return false;
    step();
    return true;
}

// Asks for the output SDL_image asks for: raw CMYK for four components, else
// RGB; called inside a guarded step.
void chooseOutput(jpeg_decompress_struct& info) {
    info.out_color_space = info.num_components == 4 ? JCS_CMYK : JCS_RGB;
    info.quantize_colors = FALSE;
    jpeg_calc_output_dimensions(&info);
}

// The surface for the chosen output.
SurfacePtr surfaceFor(const jpeg_decompress_struct& info) {
    const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
    const bool little = SDL_BYTEORDER == SDL_LIL_ENDIAN;
    if (info.out_color_space == JCS_CMYK) {
        return SurfacePtr(little ? SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00ff0000, 0x0000ff00, 0x000000ff,
                                                        0xff000000)
                                 : SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x0000ff00, 0x00ff0000, 0xff000000,
                                                        0x000000ff));
    }
    return SurfacePtr(little ? SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0x0000ff, 0x00ff00, 0xff0000, 0)
                             : SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xff0000, 0x00ff00, 0x0000ff, 0));
}

// Decodes every row into the surface; inside a guarded step.
void readRows(jpeg_decompress_struct& info, SDL_Surface* surface) {
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = static_cast<JSAMPROW>(surface->pixels) + info.output_scanline * surface->pitch;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) stopWith(reinterpret_cast<j_common_ptr>(&info), "no rows");
    }
    jpeg_finish_decompress(&info);
}

// A refused picture with its reason.
DecodedPicture refused(std::string problem) {
    return DecodedPicture{nullptr, std::move(problem)};
}

}  // namespace

DecodedPicture decodeJpeg(const unsigned char* data, std::size_t size) {
    JpegReader reader;
    jpeg_decompress_struct& info = reader.info();
    JpegErrors& errors = reader.errors();
    if (!guarded(errors, [&] {
            reader.open(data, size);
            jpeg_read_header(&info, TRUE);
        }))
        return refused(errors.problem);
    if (std::string problem = pictureSizeProblem(info.image_width, info.image_height); !problem.empty())
        return refused(problem);
    if (!guarded(errors, [&] { chooseOutput(info); })) return refused(errors.problem);
    SurfacePtr surface = surfaceFor(info);
    if (!surface) return refused("out of memory");
    if (static_cast<long long>(info.output_width) * info.output_components > surface->pitch ||
        surface->w != static_cast<int>(info.output_width) || surface->h != static_cast<int>(info.output_height))
        return refused("unexpected pixel layout");
    if (!guarded(errors, [&] { readRows(info, surface.get()); })) return refused(errors.problem);
    return DecodedPicture{std::move(surface), {}};
}
