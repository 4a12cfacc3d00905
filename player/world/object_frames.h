// Which frame of an object's or the hero's picture strip is drawn: the
// animation of the zone's cells and of the speakers in text boxes, and the
// hero's steps.
#pragma once

// Source x of an object image's frame for the animation counter (0..29); any width
// gives a frame: narrower than 16 the first, more than 30 frames the last one after 0.
int objectFrameX(int imageWidth, int counter);

// Source x of the hero image's frame for the step frame (0..15); any width gives a
// frame: narrower than 16 the first, wider than 256 the last one while walking.
int heroFrameX(int imageWidth, int stepFrame);
