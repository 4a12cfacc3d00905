// Loading time of a large object catalogue: 5,000 objects whose pictures are
// all cut out of one sheet, as a game with a big tile set has them, and 5,000
// whose pictures alternate between two sheets.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "object_catalogue.h"
#include "png_writer.h"
#include "session_state.h"
#include "test_files.h"

namespace {

constexpr int kObjects = 5000;
constexpr int kSheetTiles = 16;  // the sheet is 16 x 16 tiles of 16 pixels

// Writes a 256 x 256 sheet of coloured tiles as "images/<name>".
void writeSheet(const ScratchDir& dir, const std::string& name) {
    SDL_Surface* sheet =
        SDL_CreateRGBSurface(SDL_SWSURFACE, kSheetTiles * 16, kSheetTiles * 16, 24, 0xff0000, 0xff00, 0xff, 0);
    for (int tile = 0; tile < kSheetTiles * kSheetTiles; ++tile) {
        SDL_Rect cell{static_cast<Sint16>(tile % kSheetTiles * 16), static_cast<Sint16>(tile / kSheetTiles * 16), 16,
                      16};
        SDL_FillRect(sheet, &cell, SDL_MapRGB(sheet->format, tile, 255 - tile, tile * 7));
    }
    std::string png;
    encodePng(sheet, png);
    dir.write("images/" + name, png);
    SDL_FreeSurface(sheet);
}

// Writes the sheets and a catalogue of kObjects objects cut from them, object
// after object from the next of `sheets` names.
void writeGame(const ScratchDir& dir, const std::vector<std::string>& sheets) {
    for (const std::string& name : sheets) writeSheet(dir, name);

    std::string xml = "<objects>\n";
    for (int id = 0; id < kObjects; ++id) {
        const int tile = id % (kSheetTiles * kSheetTiles);
        xml += "<object id=\"" + std::to_string(id) + "\"><name>object " + std::to_string(id) +
               "</name><description>A thing to look at.</description><use action=\"" + std::to_string(id) +
               "\"/><image x=\"" + std::to_string(tile % kSheetTiles) + "\" y=\"" +
               std::to_string(tile / kSheetTiles) + "\"" + (id % 10 == 0 ? " h=\"2\"" : "") +
               ">" + sheets[static_cast<size_t>(id) % sheets.size()] + "</image></object>\n";
    }
    xml += "</objects>\n";
    dir.write("objects.xml", xml);
}

// Loads the whole catalogue cut from `sheets` once per iteration.
void loadCatalogues(benchmark::State& state, const std::vector<std::string>& sheets) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE)) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    session.gameSurface.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xff0000, 0xff00, 0xff, 0));
    ScratchDir dir;
    writeGame(dir, sheets);
    session.GameDir = dir.path();
    for (auto _ : state) {
        loadObjectCatalogue();
        benchmark::DoNotOptimize(session.objects.data());
    }
    if (session.objects.size() != static_cast<size_t>(kObjects) || objectSheetLoadCount() != static_cast<int>(sheets.size())) {
        state.SkipWithError("catalogue not loaded as expected");
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    session.objects.clear();
    session.gameSurface.reset();
    SDL_Quit();
}

// One sheet for every object.
void BM_LoadCatalogueOfCutOuts(benchmark::State& state) {
    loadCatalogues(state, {"tiles.png"});
}
BENCHMARK(BM_LoadCatalogueOfCutOuts)->Unit(benchmark::kMillisecond);

// Objects alternating between two sheets: each sheet is decoded once per load.
void BM_CatalogueTwoSheets(benchmark::State& state) {
    loadCatalogues(state, {"tiles.png", "more.png"});
}
BENCHMARK(BM_CatalogueTwoSheets)->Unit(benchmark::kMillisecond);

}  // namespace
