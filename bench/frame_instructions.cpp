// Instructions per frame of a store in a phase of play, counted by callgrind
// over frames after the warm-up only. Run it through bench/instructions.sh,
// which starts callgrind with collection off and divides the count by the
// frames stepped; outside callgrind it only steps the frames.
//
//   frame_instructions MODE [frames]
// MODE: waiting, serving, staffed, pads, padpay (a pad payment) or switch
// (between the stores, every 60 frames) for store 0; waiting1, serving1 or
// staffed1 for store 1 (see bench/store_frame.cpp for the phases); stressN
// for store 0 staffed at N times its seats and customers (bench/stress_store.cpp).
#include <stdlib.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "FullStore.h"

namespace fs = std::filesystem;

namespace {

struct Mode {
    std::string_view name;
    bool serve;
    full_store::FullStore::Options options;
    enum Play { Frames, PadPayment, Switching } play = Frames;
};

constexpr Mode kModes[] = {
    {"waiting", false, {}},
    {"serving", true, {}},
    {"staffed", false, {.staffed = true}},
    {"pads", false, {.pads = true}},
    {"padpay", false, {.pads = true}, Mode::PadPayment},
    {"switch", false, {.bothStores = true}, Mode::Switching},
    {"waiting1", false, {.store = 1}},
    {"serving1", true, {.store = 1}},
    {"staffed1", false, {.store = 1, .staffed = true}},
    {"stress1", false, {.staffed = true, .scale = 1}},
    {"stress2", false, {.staffed = true, .scale = 2}},
    {"stress5", false, {.staffed = true, .scale = 5}},
    {"stress10", false, {.staffed = true, .scale = 10}},
};

}  // namespace

int main(int argc, char** argv) {
    const std::string_view name = argc > 1 ? argv[1] : "waiting";
    const int frames = argc > 2 ? std::atoi(argv[2]) : 500;
    const Mode* mode = nullptr;
    for (const Mode& m : kModes)
        if (m.name == name) mode = &m;
    if (!mode || frames <= 0) {
        std::fprintf(stderr, "usage: %s MODE [frames]; MODE is one of", argv[0]);
        for (const Mode& m : kModes)
            std::fprintf(stderr, " %.*s", int(m.name.size()), m.name.data());
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::string tmpl = (fs::temp_directory_path() / "frameinstr-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return 1;
    int rc = 0;
    {
        full_store::FullStore s(tmpl, mode->options);
        std::optional<full_store::PadPayer> payer;
        if (mode->play == Mode::PadPayment) payer.emplace(s);
        int at = 0;
        long long n = 0;
        // One frame of the mode: a switch to the other store every
        // kSwitchFrames frames when switching.
        auto frame = [&] {
            if (payer) return payer->Frame();
            if (mode->play == Mode::Switching && n++ % full_store::kSwitchFrames == 0)
                s.SwitchTo(at = 1 - at);
            s.Frame(mode->serve);
        };
        if (!s.ok() || (payer && !payer->ok())) {
            std::fprintf(stderr, "the store did not start\n");
            rc = 1;
        } else {
            for (int i = 0; i < 6000; ++i) frame();
            CALLGRIND_START_INSTRUMENTATION;
            CALLGRIND_ZERO_STATS;
            for (int i = 0; i < frames; ++i) frame();
            CALLGRIND_DUMP_STATS_AT("frames");
            CALLGRIND_STOP_INSTRUMENTATION;
            std::printf("frames %d\n", frames);
        }
    }
    fs::remove_all(tmpl);
    return rc;
}
