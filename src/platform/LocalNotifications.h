#pragma once
// Stand-in for the operating system's local notifications. Nothing is shown:
// every call is appended as one JSON line to <dataDir>/notifications.jsonl,
//   {"seq":3,"frame":500,"time":10.0,"call":"send","id":1,"channel":"day-1",
//    "title":"...","text":"...","smallIcon":"icon_0","largeIcon":"icon_1",
//    "fireTime":1800086410000,"sentAt":1800000010000}
// and applied to an in-memory schedule. Like the system's, the schedule
// outlives the app: a new world rebuilds it from that file (a notification
// whose fire time has passed has been delivered and is no longer pending).
// Times are milliseconds since 1970 on the world's wall clock.
//
// A notification for a channel that was never registered is dropped with one
// warning, as the system does. Registering a channel again replaces its
// settings. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/World.h"
#include "platform/JsonLinesFile.h"

namespace platform {

enum class NotificationImportance { None, Min, Low, Default, High };
const char* NotificationImportanceName(NotificationImportance importance);

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<std::int64_t> vibrationPattern;  // empty: none
    std::optional<int> lockScreenVisibility;     // empty: the system's default
};

// As written to the file and the headless snapshot.
nlohmann::ordered_json NotificationChannelJson(const NotificationChannel& channel);

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::int64_t fireTime = 0;  // ms since 1970
};

struct ScheduledNotification {
    int id = 0;
    std::string channel;
    Notification notification;
    std::int64_t sentAt = 0;  // ms since 1970, when it was scheduled
};

class LocalNotifications : public engine::WorldService {
  public:
    explicit LocalNotifications(engine::World& world);
    static LocalNotifications& Get();  // of the current world

    // ---- the system's calls ----
    void CancelAllScheduledNotifications();
    void RegisterNotificationChannel(const NotificationChannel& channel);
    // The notification's id, or 0 when it was dropped.
    int SendNotification(const Notification& notification, const std::string& channelId);

    // ---- what tests and the headless dump read ----
    // Pending notifications, in the order they were sent.
    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled_; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    std::filesystem::path CallFile() const { return file_.Path(); }
    // The world's wall clock in ms since 1970.
    std::int64_t NowMs() const;

  private:
    void Apply(const nlohmann::ordered_json& line);
    void Write(const nlohmann::ordered_json& line);
    const NotificationChannel* FindChannel(const std::string& id) const;

    engine::World& world_;
    JsonLinesFile file_{"notifications.jsonl"};
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    std::int64_t nextSeq_ = 1;
    int nextId_ = 1;
};

}  // namespace platform
