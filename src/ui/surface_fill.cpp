// Flood fill: an iterative span fill, so a large area never runs deep on the
// stack. The area is the 4-connected set of pixels around the start that are
// not of the boundary colour and lie inside the viewport: two pixels touching
// only at a corner are not neighbours, so a diagonal line of boundary pixels
// holds the fill. Pixels already filled are remembered apart from their
// colour, so the fill is correct even when the fill colour equals the
// boundary colour or already appears inside the area.
#include <cstring>
#include <vector>

#include "ui/surface.h"

namespace {

uint8_t filled[SCREEN_HEIGHT][SCREEN_WIDTH];

bool fillable(int x, int y, uint8_t boundary) {
    return surface.screen.pixels[y][x] != boundary && !filled[y][x];
}

struct Seed {
    int x, y;
};

// Pushes one seed for every run of fillable pixels of row y between left and
// right.
void seedRow(std::vector<Seed>& seeds, int left, int right, int y, uint8_t boundary) {
    if (y < surface.clipTop || y > surface.clipBottom) return;
    bool inRun = false;
    for (int x = left; x <= right; ++x) {
        bool open = fillable(x, y, boundary);
        if (open && !inRun) seeds.push_back({x, y});
        inRun = open;
    }
}

}  // namespace

void floodFill(int x, int y, int boundary) {
    platform::current().busy();
    const long long startX = static_cast<long long>(surface.originX) + x;
    const long long startY = static_cast<long long>(surface.originY) + y;
    if (startX < surface.clipLeft || startX > surface.clipRight || startY < surface.clipTop || startY > surface.clipBottom) {
        return;
    }
    // Colours are taken modulo 16 here as everywhere on the surface.
    const uint8_t edge = static_cast<uint8_t>(boundary & 15);
    if (surface.screen.pixels[startY][startX] == edge) return;

    for (int row = surface.clipTop; row <= surface.clipBottom; ++row) std::memset(filled[row], 0, sizeof filled[row]);
    const uint8_t colour = static_cast<uint8_t>(surface.graphicsColour);
    std::vector<Seed> seeds;
    seeds.push_back({static_cast<int>(startX), static_cast<int>(startY)});
    while (!seeds.empty()) {
        Seed seed = seeds.back();
        seeds.pop_back();
        if (!fillable(seed.x, seed.y, edge)) continue;
        int left = seed.x;
        while (left > surface.clipLeft && fillable(left - 1, seed.y, edge)) --left;
        int right = seed.x;
        while (right < surface.clipRight && fillable(right + 1, seed.y, edge)) ++right;
        for (int fx = left; fx <= right; ++fx) {
            filled[seed.y][fx] = 1;
            surface.screen.pixels[seed.y][fx] = colour;
        }
        seedRow(seeds, left, right, seed.y - 1, edge);
        seedRow(seeds, left, right, seed.y + 1, edge);
    }
}
