/*
 * Keeps a schedule of notifications and a list of channels, both built up by applying JSON lines.
 * A public call makes a line and passes it to Write, which stamps it, applies it and appends it to
 * the file; the constructor applies the lines of earlier runs in the same way. That replay also
 * moves nextSeq_ and nextId_ past the values it reads, so numbering goes on from run to run.
 */
#include "platform/LocalNotifications.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// Has to list each enumerator: the name of one missing here would read back from the file as
// Default.
constexpr NotificationImportance kImportances[] = {
    NotificationImportance::None, NotificationImportance::Min, NotificationImportance::Low,
    NotificationImportance::Default, NotificationImportance::High};

NotificationImportance ImportanceFromName(const std::string& name) {
    for (NotificationImportance i : kImportances)
        if (name == NotificationImportanceName(i)) return i;
    return NotificationImportance::Default;
}

// Absent keys take the default given here, but a key of the wrong type makes value() throw, and
// the constructor then counts the line as damaged.
NotificationChannel ChannelFrom(const Json& j) {
    NotificationChannel c;
    c.id = j.value("id", "");
    c.name = j.value("name", "");
    c.description = j.value("description", "");
    c.importance = ImportanceFromName(j.value("importance", "Default"));
    c.canBypassDnd = j.value("canBypassDnd", false);
    c.canShowBadge = j.value("canShowBadge", true);
    c.enableLights = j.value("enableLights", false);
    c.enableVibration = j.value("enableVibration", false);
    c.vibrationPattern = j.value("vibrationPattern", std::vector<std::int64_t>{});
    // NotificationChannelJson writes null when this is unset, and value() would throw on that
    // null, so the type is tested first.
    if (auto it = j.find("lockScreenVisibility"); it != j.end() && it->is_number_integer())
        c.lockScreenVisibility = it->get<int>();
    return c;
}

}  // namespace

Json NotificationChannelJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", NotificationImportanceName(c.importance)},
            {"canBypassDnd", c.canBypassDnd},
            {"canShowBadge", c.canShowBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"vibrationPattern", c.vibrationPattern},
            {"lockScreenVisibility",
             c.lockScreenVisibility ? Json(*c.lockScreenVisibility) : Json(nullptr)}};
}

const char* NotificationImportanceName(NotificationImportance importance) {
    switch (importance) {
        case NotificationImportance::None:
            return "None";
        case NotificationImportance::Min:
            return "Min";
        case NotificationImportance::Low:
            return "Low";
        case NotificationImportance::Default:
            return "Default";
        case NotificationImportance::High:
            return "High";
    }
    return "Default";
}

LocalNotifications::LocalNotifications(engine::World& world) : world_(world) {
    // The system kept the schedule while the app was away.
    int damaged = 0;
    // Inside Apply, JSON errors are thrown before anything changes, so such a line leaves the
    // schedule as it was and the replay goes on with the next one.
    for (const Json& line : file_.ReadExisting()) {
        try {
            Apply(line);
            nextSeq_ = std::max(nextSeq_, line.value("seq", std::int64_t{0}) + 1);
        } catch (const nlohmann::json::exception&) {
            ++damaged;
        }
    }
    if (damaged > 0)
        engine::Log::Warning("LocalNotifications: " + std::to_string(damaged) +
                             " damaged line(s) in '" + file_.Path().string() + "' are skipped");
    const std::int64_t now = NowMs();
    // Done after the whole replay, so that the ids of delivered notifications have already moved
    // nextId_ and are not given out again. One due exactly now counts as delivered.
    std::erase_if(scheduled_, [now](const ScheduledNotification& s) {
        return s.notification.fireTime <= now;  // delivered while the app was away
    });
}

LocalNotifications& LocalNotifications::Get() {
    return engine::World::Current().Service<LocalNotifications>();
}

std::int64_t LocalNotifications::NowMs() const {
    // Seconds to milliseconds, rounded because a product can land just below the whole number:
    // 1.005 * 1000 gives 1004.9999999999999 in a double, which truncation would turn into 1004.
    return static_cast<std::int64_t>(std::llround(world_.GetClock().wallClock * 1000.0));
}

// The pointer leads into channels_ and may dangle once another channel is added.
const NotificationChannel* LocalNotifications::FindChannel(const std::string& id) const {
    for (const NotificationChannel& c : channels_)
        if (c.id == id) return &c;
    return nullptr;
}

// Both the live calls and the replay of earlier runs go through here, so the
// two can never disagree about what a line means.
void LocalNotifications::Apply(const Json& line) {
    // A line without "call" throws, while an unknown call matches no branch and changes nothing.
    const std::string call = line.at("call").get<std::string>();
    if (call == "cancel_all") {
        // Channels and nextId_ stay, so later notifications can use the same channels and still
        // get new ids.
        scheduled_.clear();
    } else if (call == "register_channel") {
        NotificationChannel c = ChannelFrom(line.at("channel"));
        auto it = std::find_if(channels_.begin(), channels_.end(),
                               [&](const NotificationChannel& k) { return k.id == c.id; });
        if (it != channels_.end())
            *it = std::move(c);
        else
            channels_.push_back(std::move(c));
    } else if (call == "send") {
        ScheduledNotification s;
        s.id = line.at("id").get<int>();
        s.channel = line.at("channel").get<std::string>();
        s.notification.title = line.at("title").get<std::string>();
        s.notification.text = line.at("text").get<std::string>();
        s.notification.smallIcon = line.at("smallIcon").get<std::string>();
        s.notification.largeIcon = line.at("largeIcon").get<std::string>();
        s.notification.fireTime = line.at("fireTime").get<std::int64_t>();
        s.sentAt = line.at("sentAt").get<std::int64_t>();
        // A live id equals nextId_ and moves it up by one; a replayed id of 7 makes the next one
        // 8, unless it is higher already.
        nextId_ = std::max(nextId_, s.id + 1);
        scheduled_.push_back(std::move(s));
    }
}

// Apply gets the stamped line, the same one that is appended for a later replay. The result of
// Append is ignored: if the file fails, the schedule still holds for this run.
void LocalNotifications::Write(const Json& line) {
    Json out = StampedLine(nextSeq_++, world_, line);
    Apply(out);
    file_.Append(out);
}

void LocalNotifications::CancelAllScheduledNotifications() {
    Write({{"call", "cancel_all"}});
}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        engine::Log::Warning("LocalNotifications: a channel needs an id; it is not registered");
        return;
    }
    Write({{"call", "register_channel"}, {"channel", NotificationChannelJson(channel)}});
}

int LocalNotifications::SendNotification(const Notification& n, const std::string& channelId) {
    if (!FindChannel(channelId)) {
        engine::Log::Warning("LocalNotifications: channel '" + channelId +
                             "' is not registered; the notification is dropped");
        return 0;
    }
    // Read before Write, because Apply moves nextId_ on. Ids start at 1, which leaves 0 free to
    // mean dropped.
    const int id = nextId_;
    Write({{"call", "send"},
           {"id", id},
           {"channel", channelId},
           {"title", n.title},
           {"text", n.text},
           {"smallIcon", n.smallIcon},
           {"largeIcon", n.largeIcon},
           {"fireTime", n.fireTime},
           {"sentAt", NowMs()}});
    return id;
}

}  // namespace platform
