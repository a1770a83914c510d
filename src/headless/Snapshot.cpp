/*
 * Builds the snapshot document from the running world and turns it into text. BuildSnapshot fills
 * one key per section, and ordered_json keeps them in the order of assignment, so moving a line
 * there changes the output. Game sections come from the hooks, the others from services, the
 * storage layer and the static sound, vibration and log records. A section with nothing to tell
 * gives null or an empty container, so its key is still there.
 */
#include "headless/Snapshot.h"

#include <cmath>
#include <typeinfo>

#include "data/Storage.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Sqlite.h"
#include "engine/UI.h"
#include "headless/SdkHooks.h"
#include "headless/Settings.h"
#include "platform/PanelStack.h"
#include "platform/Vibration.h"
#include "services/AdsManager.h"

namespace headless {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kSaveKey = "GameSave";

// A hook that was not set gives null, and one that throws gives an error object in its place, so
// one failing game section does not cost the rest of the snapshot.
Json GameSection(const GameHooks::Section& hook, engine::World& world) {
    if (!hook) return nullptr;
    try {
        return hook(world);
    } catch (const std::exception& e) {
        return Json{{"error", e.what()}};
    } catch (...) {
        return Json{{"error", "unknown exception"}};
    }
}

std::string Redact(std::string text, const std::string& dataDir) {
    // An empty pattern matches at every position, so without this return the loop would insert the
    // marker forever.
    if (dataDir.empty()) return text;
    // The search resumes after the inserted marker, not at its start; otherwise a dataDir such as
    // "DATA" would match inside "$DATA_DIR" and never finish. With "/tmp/a", the text "/tmp/a/x"
    // becomes "$DATA_DIR/x" and the search goes on from index 9.
    for (std::size_t at = text.find(dataDir); at != std::string::npos;
         at = text.find(dataDir, at + std::string_view("$DATA_DIR").size()))
        text.replace(at, dataDir.size(), "$DATA_DIR");
    return text;
}

}  // namespace

double RoundedSeconds(double seconds) {
    // 0.0599999987 scales to 59999.9987, rounds to 60000 and divides back to 0.06.
    return std::round(seconds * 1e6) / 1e6;
}

Json SaveSection() {
    // Null means nothing was saved, which keeps it apart from a save that holds an empty object.
    if (!engine::Prefs::HasKey(kSaveKey)) return nullptr;
    std::string text = engine::Prefs::GetString(kSaveKey);
    // The last argument turns parse exceptions off. A save that is not valid JSON comes back as a
    // discarded value, and its raw text is then reported as a string.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return text;
    return parsed;
}

Json PanelsSection(engine::World& world) {
    Json out = Json::array();
    auto* panels = world.FindService<platform::PanelService>();
    if (!panels) return out;
    for (platform::Panel* p : panels->Stack()) out.push_back(platform::PanelTypeName(typeid(*p)));
    return out;
}

// Widgets are keyed by object name, so of two texts with the same name under one root the later
// one is kept. Each has its own shown flag because it can be inactive below an active root.
Json WidgetsOf(const engine::GameObject& root) {
    Json texts = Json::object();
    for (const engine::Text* t : root.GetComponentsInChildren<engine::Text>(true))
        texts[t->gameObject().name()] = {{"text", t->text()},
                                         {"shown", t->gameObject().activeInHierarchy()}};
    Json images = Json::object();
    for (const engine::Image* i : root.GetComponentsInChildren<engine::Image>(true))
        images[i->gameObject().name()] = {{"fill", engine::JsonFloat(i->fillAmount())},
                                          {"shown", i->gameObject().activeInHierarchy()}};
    Json buttons = Json::object();
    for (const engine::Button* b : root.GetComponentsInChildren<engine::Button>(true))
        buttons[b->gameObject().name()] = {{"shown", b->gameObject().activeInHierarchy()},
                                           {"interactable", b->IsInteractable()}};
    return {{"shown", root.activeInHierarchy()},
            {"texts", std::move(texts)},
            {"images", std::move(images)},
            {"buttons", std::move(buttons)}};
}

Json UiSection(engine::World& world) {
    Json out = Json::object();
    if (auto* panels = world.FindService<platform::PanelService>())
        for (platform::Panel* p : panels->Stack())
            if (p->gameObject().activeInHierarchy())
                out[platform::PanelTypeName(typeid(*p))] = WidgetsOf(p->gameObject());
    AdsManager* ads = AdsManager::Ins.get();
    // Added whether or not the notice is active, so its shown flag has to be read. Both the
    // manager and the notice may be absent.
    if (ads && ads->checkInternet) out["checkInternet"] = WidgetsOf(*ads->checkInternet);
    return out;
}

Json SoundsSection() {
    Json out = Json::array();
    for (const engine::AudioPlay& p : engine::AudioLog::Plays()) {
        out.push_back({{"clip", p.clip},
                       {"source", p.source},
                       {"volume", engine::JsonFloat(p.volume)},
                       {"pitch", engine::JsonFloat(p.pitch)},
                       {"oneShot", p.oneShot},
                       {"loop", p.loop},
                       {"muted", p.muted},
                       {"time", RoundedSeconds(p.time)}});
    }
    return out;
}

Json VibrationsSection() {
    Json out = Json::array();
    for (const platform::VibrationCall& c : platform::Vibration::Calls())
        out.push_back({{"milliseconds", c.milliseconds}, {"time", RoundedSeconds(c.gameTime)}});
    return out;
}

Json LogSection(const std::deque<engine::LogLine>& log, const std::string& dataDir) {
    Json out = Json::array();
    for (const engine::LogLine& l : log)
        out.push_back(
            {{"level", engine::LogLevelName(l.level)}, {"text", Redact(l.text, dataDir)}});
    return out;
}

Json BuildSnapshot(const SnapshotContext& c) {
    engine::World& w = c.world;
    Json s = Json::object();
    s["time"] = RoundedSeconds(static_cast<double>(w.GetClock().frameCount) * c.step);
    s["frame"] = w.GetClock().frameCount;
    s["settings"] = ReadSettings();
    s["save"] = SaveSection();
    {
        const bool saving = engine::SqliteKv::Saving();
        const auto stats = engine::SqliteKv::GetStats();
        // The notice is null while saving works and holds the message when it does not. Both arms
        // are wrapped in Json because a conditional needs one common type.
        s["storage"] = {{"saving", saving},
                        {"notice", saving ? Json() : Json(std::string(Storage::kCannotSaveNotice))},
                        {"commits", stats.commits},
                        {"checkpoints", stats.checkpoints}};
    }
    s["player"] = GameSection(c.hooks.player, w);
    s["store"] = GameSection(c.hooks.store, w);
    s["customers"] = GameSection(c.hooks.customers, w);
    s["staff"] = GameSection(c.hooks.staff, w);
    s["thieves"] = GameSection(c.hooks.thieves, w);
    s["tutorials"] = GameSection(c.hooks.tutorials, w);
    s["delivery"] = GameSection(c.hooks.delivery, w);
    s["panels"] = PanelsSection(w);
    s["ui"] = UiSection(w);
    s["analytics"] = GameSection(c.hooks.analytics, w);
    s["sdk"] = SdkSection(w);
    s["sounds"] = SoundsSection();
    s["vibrations"] = VibrationsSection();
    s["log"] = LogSection(c.log, c.dataDir);
    return s;
}

std::string SnapshotText(const Json& snapshot) {
    // The false leaves non-ASCII characters as UTF-8 text instead of escape sequences.
    return snapshot.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace headless
