// The real window under a virtual X server: plays the first-pad scenario,
// writes a screenshot and looks at its pixels. Skipped where no X server can
// be started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "content/FloorTemplates.h"
#include "content/GameScene.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "support/Files.h"
#include "window/Looks.h"
#include "window/Png.h"

namespace {

using namespace std::chrono_literals;

// A child process that is killed and reaped when the test ends.
class Child {
  public:
    Child() = default;
    explicit Child(pid_t pid) : pid_(pid) {}
    void Adopt(pid_t pid) { pid_ = pid; }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    // The exit code, or -1 on a signal or after `limit`.
    int Wait(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(50ms);
        }
        return -1;
    }

  private:
    pid_t pid_ = -1;
};

// Runs a program with extra environment; its output goes to `log`.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& log = "/dev/null") {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int null = open("/dev/null", O_RDONLY);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Starts Xvfb on a free display; the display number, or -1.
int StartXvfb(Child& server) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                             "1280x720x24", "-nolisten", "tcp"},
                            {});
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return -1;
    }
    server.Adopt(pid);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    return number.empty() ? -1 : std::atoi(number.c_str());
}

// The colour a station template gives its model.
engine::Color ModelColor(std::string_view station) {
    engine::World world;
    RegisterContent(world);
    engine::GameObject* asset = world.TemplateAsset(station);
    auto* model = asset ? asset->transform().Find(FloorTemplates::kModel) : nullptr;
    auto* look = model ? model->gameObject().GetComponent<engine::Renderer>() : nullptr;
    return look ? look->material().color() : engine::Color::Clear();
}

// Same hue as `c` at some brightness of the lit shading (shade or sun).
bool LooksLike(const std::uint8_t* px, const engine::Color& c) {
    const float k = static_cast<float>(px[0]) / 255.f / c.r;
    if (k < 0.3f || k > 1.2f) return false;
    return std::abs(static_cast<float>(px[1]) / 255.f - k * c.g) < 0.04f &&
           std::abs(static_cast<float>(px[2]) / 255.f - k * c.b) < 0.04f;
}

int Count(const window::RgbImage& image, int x0, int y0, int x1, int y1, const engine::Color& c) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (LooksLike(image.At(x, y), c)) ++n;
    return n;
}

TEST(WindowScreenshot, FirstPadShowsTheFloorAndTheStation) {
    Child server;
    const int display = StartXvfb(server);
    if (display < 0)
        GTEST_SKIP() << "no X server could be started (is Xvfb installed?): window test skipped";

    const std::filesystem::path dir = testing_support::MakeTempDir("pizzastore-window");
    ASSERT_FALSE(dir.empty());
    const std::string shot = (dir / "first_pad.png").string();
    const std::string log = (dir / "run.log").string();
    const char* content = std::getenv("PIZZASTORE_CONTENT");
    const char* asan = std::getenv("ASAN_OPTIONS");
    Child game(
        Spawn({PIZZASTORE_EXE, "--fresh", "--seed", "1", "--seconds", "8", "--script",
               PIZZASTORE_SCENARIOS "/first_pad.script", "--screenshot", shot, "--size", "640x360"},
              {"DISPLAY=:" + std::to_string(display),
               std::string("PIZZASTORE_CONTENT=") + (content ? content : ""),
               // The GL driver is unloaded at exit, so what it keeps cannot be
               // told from our own leaks; the headless runs check those.
               "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":detect_leaks=0"},
              log));
    const int code = game.Wait(180s);
    ASSERT_EQ(code, 0) << "the window run failed:\n" << testing_support::ReadAll(log);

    std::string error;
    auto image = window::ReadPng(shot, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 640);
    ASSERT_EQ(image->height, 360);

    // Not blank: many different colours.
    std::vector<bool> seen(1 << 15);
    int colours = 0;
    for (std::size_t i = 0; i < image->pixels.size(); i += 3) {
        const int key = (image->pixels[i] >> 3) << 10 | (image->pixels[i + 1] >> 3) << 5 |
                        image->pixels[i + 2] >> 3;
        if (!seen[key]) seen[key] = true, ++colours;
    }
    EXPECT_GT(colours, 50);
    // The camera looks at the floor: it fills much of the middle of the frame.
    const int middle = Count(*image, 160, 90, 480, 270, window::kFloorColor);
    EXPECT_GT(middle, 320 * 180 / 3);
    // The pizza station just bought stands in the frame, in its colour.
    EXPECT_GT(
        Count(*image, 0, 0, 640, 360, ModelColor(FloorTemplates::StationTemplate(BUILD_PIZZA))),
        100);
    // The HUD's labels (balance, served, progress) stand in the top-left corner.
    int hud = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 160; ++x) {
            const std::uint8_t* px = image->At(x, y);
            hud += px[0] > 220 && px[1] > 220 && px[2] > 220;
        }
    EXPECT_GT(hud, 200) << "the HUD's labels";
    std::filesystem::remove_all(dir);
}

}  // namespace
