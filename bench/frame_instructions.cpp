// Instructions per frame of the full store, counted by callgrind over frames
// after the warm-up only. Run it through bench/instructions.sh, which starts
// callgrind with collection off and divides the count by the frames stepped;
// outside callgrind it only steps the frames.
//
//   frame_instructions waiting|serving|staffed [frames]
#include <stdlib.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "FullStore.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "waiting";
    const int frames = argc > 2 ? std::atoi(argv[2]) : 500;
    if ((mode != "waiting" && mode != "serving" && mode != "staffed") || frames <= 0) {
        std::fprintf(stderr, "usage: %s waiting|serving|staffed [frames]\n", argv[0]);
        return 2;
    }
    const bool serve = mode == "serving";
    std::string tmpl = (fs::temp_directory_path() / "frameinstr-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return 1;
    int rc = 0;
    {
        full_store::FullStore s(tmpl, mode == "staffed");
        if (!s.ok()) {
            std::fprintf(stderr, "the store did not start\n");
            rc = 1;
        } else {
            for (int i = 0; i < 6000; ++i) s.Frame(serve);
            CALLGRIND_START_INSTRUMENTATION;
            CALLGRIND_ZERO_STATS;
            for (int i = 0; i < frames; ++i) s.Frame(serve);
            CALLGRIND_DUMP_STATS_AT("frames");
            CALLGRIND_STOP_INSTRUMENTATION;
            std::printf("frames %d\n", frames);
        }
    }
    fs::remove_all(tmpl);
    return rc;
}
