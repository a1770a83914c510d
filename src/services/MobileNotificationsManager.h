#pragma once
// Ten daily local notifications, scheduled when the app quits: whatever was
// scheduled before is cancelled first, so quitting again never stacks them.
// Each day has a channel of its own ("day-1" .. "day-10") and a text drawn
// from a fixed list. Pausing the app schedules nothing.
#include <array>
#include <string>
#include <string_view>

#include "framework/SceneSingleton.h"

class MobileNotificationsManager : public SceneSingleton<MobileNotificationsManager> {
  public:
    static constexpr int kDays = 10;
    static constexpr double kDayMilliseconds = 86'400'000.0;
    static constexpr std::string_view kTitle = "Pizza Crumvale Restaurent";
    static constexpr std::string_view kSmallIcon = "icon_0";
    static constexpr std::string_view kLargeIcon = "icon_1";
    static constexpr std::string_view kChannelDescription = "Generic notifications";
    static const std::array<std::string_view, 11> kTexts;

    // Cancels everything scheduled and schedules the ten daily notifications.
    void ScheduleDailyPush();
    // One channel with the fixed settings.
    void RegisterNotificationChannel(const std::string& channelID, const std::string& channelName);
    // One notification on `channelID`, `time` milliseconds from now.
    void ScheduleNotification(const std::string& channelID, const std::string& title,
                              const std::string& description, double time);
    void ClearAllPush();
    void ClearAllSchedule();

    void OnApplicationQuit() override;
};
