/*
 * Rebuilds the whole reminder schedule each time the application quits. ScheduleDailyPush clears
 * what is pending, then for each day draws a text, registers that day's channel and queues one
 * notification on it. Nothing is remembered here between runs: the pending notifications live in
 * the platform service, which the other methods wrap.
 */
#include "services/MobileNotificationsManager.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/LocalNotifications.h"

using engine::Log;

const std::array<std::string_view, 11> MobileNotificationsManager::kTexts = {
    "It’s time to start-up your own business in this endless fun idle game!",
    "Let's build your world's largest pizza chain!",
    "There is a thief in your pizza store. Catch him now!",
    "Donut store is waiting for you to open.",
    "Customers are waiting for your new Donut store.",
    "Have a nice day, millionaire! There are some issues in your pizza chain.",
    "Boss, we need to hire more staff!",
    "Someone stole your money. Win money back now!",
    "Let's blow off some steam with Pizza crumvale!",
    "Your money is enough to open more store. Donut or pizza store again?",
    "Boss, there are some issues in pizza store need you to solve.",
};

void MobileNotificationsManager::OnApplicationQuit() {
    ScheduleDailyPush();
}

void MobileNotificationsManager::ScheduleDailyPush() {
    Log::Info("Start schedule");
    // Clearing has to come before the loop, because it cancels everything scheduled and would wipe
    // out the new notifications if it ran later.
    ClearAllSchedule();
    for (int day = 1; day <= kDays; ++day) {
        // The eleven texts need an index from 0 to 10, so this relies on Range leaving out its
        // upper bound. Draws are independent, and the same text can come up on several days.
        const std::string_view text = kTexts[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(kTexts.size())))];
        const std::string channel = "day-" + std::to_string(day);
        // The channel is registered first, since the notification sent next refers to it by id.
        RegisterNotificationChannel(channel, channel);
        ScheduleNotification(channel, std::string(kTitle), std::string(text),
                             day * kDayMilliseconds);
    }
    Log::Info("End schedule");
}

void MobileNotificationsManager::RegisterNotificationChannel(const std::string& channelID,
                                                             const std::string& channelName) {
    platform::NotificationChannel channel;
    channel.id = channelID;
    channel.name = channelName;
    channel.description = std::string(kChannelDescription);
    channel.importance = platform::NotificationImportance::High;
    channel.canBypassDnd = true;
    channel.canShowBadge = true;
    channel.enableLights = true;
    channel.enableVibration = true;
    platform::LocalNotifications::Get().RegisterNotificationChannel(channel);
}

void MobileNotificationsManager::ScheduleNotification(const std::string& channelID,
                                                      const std::string& title,
                                                      const std::string& description, double time) {
    platform::LocalNotifications& system = platform::LocalNotifications::Get();
    platform::Notification n;
    n.title = title;
    n.text = description;
    n.smallIcon = std::string(kSmallIcon);
    n.largeIcon = std::string(kLargeIcon);
    // The service takes an absolute time, so the delay is added to its own clock. Day 3, for
    // example, fires 3 * 86,400,000 = 259,200,000 ms after this call, at the same time of day as
    // the quit rather than at a fixed hour.
    n.fireTime = system.NowMs() + static_cast<std::int64_t>(std::llround(time));
    system.SendNotification(n, channelID);
}

void MobileNotificationsManager::ClearAllPush() {
    ClearAllSchedule();
}

void MobileNotificationsManager::ClearAllSchedule() {
    platform::LocalNotifications::Get().CancelAllScheduledNotifications();
}
