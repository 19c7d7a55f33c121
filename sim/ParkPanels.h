#pragma once
// The park view's panels. Each draws from (x, y), its top left corner, and answers the y below
// what it drew.
#include "sim/ParkPainter.h"

namespace sim {

// The park's own values: date, weather, money, rating, entrance, campaigns and the like.
int DrawParkValues(CPainter& paint, const View& v, int x, int y);
// The people in the list: guests, staff and others, their needs and the first guests' values.
int DrawPeeps(CPainter& paint, const View& v, int x, int y);
// The map: a small picture of its tiles and counts of what lies in the store.
int DrawMap(CPainter& paint, const View& v, int x, int y);
// A row per ride in use.
int DrawRides(CPainter& paint, const View& v, int x, int y);
// The show and film texts.
int DrawShows(CPainter& paint, const View& v, int x, int y);

}  // namespace sim
