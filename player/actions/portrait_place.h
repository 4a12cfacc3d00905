// Where a speaker's portrait stands in a text box: at its own size in the box's
// top-left corner, the text beside it to its right. A portrait larger than its
// box allows is clipped to that room (its top-left part is shown), so that the
// text always keeps at least half of the box's width.
#pragma once

// The size of a portrait picture, in pixels.
struct PortraitSize {
    long long w = 0, h = 0;
};

// The portrait of a laid-out box, relative to the box's top-left corner.
struct PortraitPlace {
    long long x = 0, y = 0;            // its top-left corner
    long long shownW = 0, shownH = 0;  // the part of it drawn, from its top-left corner
    long long textLeft = 0, textTop = 0;  // where the text begins beside it
    bool clipped = false;              // the portrait is larger than its room
};

// The largest portrait a box of boxW x boxH shows whole: half of the box's width
// less its margins across, the box's height less its margins down.
PortraitSize portraitRoom(long long boxW, long long boxH);

// Places a portrait of `size` in a box of boxW x boxH.
PortraitPlace placePortrait(long long boxW, long long boxH, PortraitSize size);
