// The camera over the zone and the scroll of the description text: where the
// drawn frame shows the zone and the hero, and how far a long description (or
// an item's name on the inventory screen) has moved. Part of the one session
// record, reached through viewState().
#pragma once

// The camera and the description's scroll of the drawn frame.
struct ViewState {
    int scrollX = 0, scrollY = 0;          // zone drawing offset, 0 or negative
    int heroScreenX = 0, heroScreenY = 0;  // hero cell's corner in zone coordinates
    int zoneOffsetX = 0, zoneOffsetY = 0;  // centring of a zone smaller than the area
    int labelScroll = 0;
    int labelScrollStep = -1;
};

// The view fields of the running player's session.
ViewState& viewState();
