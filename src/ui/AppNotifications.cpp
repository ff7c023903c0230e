/*
 * Defines the notification's name once, for poster and listeners alike.
 */
#include "ui/AppNotifications.h"

const char* const kNotificationWillEnterForeground = "kNotificationWillEnterForeground";
