// The app's lifecycle as notifications, for the screens that refresh themselves when the
// game comes back (timers, the server time): the app posts them, screens listen, and
// neither has to know the other.
#pragma once

/// Posted by the app's foreground hook, before the music resumes.
extern const char* const kNotificationWillEnterForeground;
