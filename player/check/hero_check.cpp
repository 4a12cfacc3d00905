#include "hero_check.h"

#include "text.h"

namespace {

constexpr const char* kFile = "objects.xml";
// The width of one frame of the hero's strips.
constexpr int kFrame = 16;
// The widest strip whose frames each show for at least one step frame (16 frames).
constexpr int kWidestStrip = 256;

// Tells whether a hero picture of w x h looks drawn in square frames wider than
// 16 pixels (a 64 x 128 picture: four rows of two 32 x 32 frames): rows at least
// two frames high whose width is a whole number of such squares.
bool looksLikeWideFrames(int w, int h) {
    const int row = h / 4;
    return h % 4 == 0 && row >= 2 * kFrame && row % kFrame == 0 && w % row == 0 && w / row <= kWidestStrip / kFrame;
}

}  // namespace

void checkHeroPicture(CheckContext& check, int id, const std::string& why) {
    const auto known = check.pictures.find(id);
    if (known == check.pictures.end()) {
        check.findings.error(kFile, check.objectLines[id],
                             formatText("object %d is the hero (%s) but has no picture: the hero is not drawn", id,
                                        why.c_str()));
        return;
    }
    const ObjectPicture& picture = known->second;
    if (!picture.size) return;  // the picture itself is reported where it is named
    const auto [w, h] = *picture.size;
    const std::string hero = formatText("object %d is the hero (%s): its picture %s is %d x %d", id, why.c_str(),
                                        quoted(picture.file).c_str(), w, h);
    if (h < 4) {
        check.findings.error(kFile, picture.line, hero + ", too low for four rows (right, down, left, up): the hero "
                                                         "is not drawn");
        return;
    }
    if (h % 4 != 0) {
        check.findings.warning(kFile, picture.line, hero + formatText(": its height is not a multiple of 4, so its "
                                                                      "four rows of %d pixels do not line up", h / 4));
    }
    if (h / 4 < kFrame) {
        check.findings.warning(kFile, picture.line,
                               hero + formatText(": it is cut into four rows (right, down, left, up) of %d pixels; "
                                                 "a 16-pixel hero needs a picture 64 pixels high", h / 4));
    }
    if (w % kFrame != 0) {
        check.findings.warning(kFile, picture.line, hero + ": its width is not a multiple of 16, so its last frame "
                                                           "is cut");
    }
    if (looksLikeWideFrames(w, h)) {
        check.findings.warning(kFile, picture.line,
                               hero + formatText(": its rows are %d pixels high, as if its frames were %d x %d, but "
                                                 "the player cuts every row into 16-pixel frames (%d of them), so a "
                                                 "figure %d pixels wide is shown in pieces; a hero's frames are 16 "
                                                 "pixels wide",
                                                 h / 4, h / 4, h / 4, w / kFrame, h / 4));
    }
    if (w > kWidestStrip) {
        check.findings.warning(kFile, picture.line, hero + ": more than 16 frames (256 pixels): standing shows the "
                                                           "first frame, walking only the last");
    }
}
