// The state of the de Bruijn analysis that lives for the whole run: the drawing pen,
// the size of the ring drawn last and the pager of the text window.
#pragma once

#include <cstdint>

// The last point reached, in pixels without the ring's 60-column shift.
struct Pen {
    std::int16_t row = 0;
    std::int16_t column = 0;
};

// Where a listing stands in the text window (rows 1..24; row 24 takes the page prompt).
struct ListingPager {
    std::int16_t lineItems = 0;     // edges on the current screen line
    std::int16_t pageLine = 0;      // the screen row the output is on
    std::int16_t itemsPerLine = 1;  // set by each search
};

struct DeBruijnState {
    Pen pen;
    std::int16_t ringSize = 0;  // positions of the ring drawn last; the listings highlight on it
    ListingPager pager;
};

extern DeBruijnState deBruijn;

inline void resetDeBruijnState() { deBruijn = DeBruijnState{}; }
