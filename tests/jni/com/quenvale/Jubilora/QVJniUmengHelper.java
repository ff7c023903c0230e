package com.quenvale.Jubilora;

/** Test double of the analytics bridge class. */
public final class QVJniUmengHelper {
    private QVJniUmengHelper() {}

    public static void beginLogPageView(String page) { Calls.record("beginLogPageView", page); }
    public static void endLogPageView(String page) { Calls.record("endLogPageView", page); }
    public static void event(String id) { Calls.record("event(S)", id); }
    public static void event(String id, String label) { Calls.record("event(SS)", id, label); }
    public static void event(String id, int count) { Calls.record("event(SI)", id, count); }
    public static void event(String id, String label, int count) { Calls.record("event(SSI)", id, label, count); }
    public static void event(String id, String[] keys, String[] values) { Calls.record("event(S[S[S)", id, keys.length + ":" + String.join(",", keys), values.length + ":" + String.join(",", values)); }
    public static void beginEvent(String id) { Calls.record("beginEvent(S)", id); }
    public static void endEvent(String id) { Calls.record("endEvent(S)", id); }
    public static void beginEvent(String id, String label) { Calls.record("beginEvent(SS)", id, label); }
    public static void endEvent(String id, String label) { Calls.record("endEvent(SS)", id, label); }
    public static void eventDuration(String id, int milliseconds) { Calls.record("eventDuration(SI)", id, milliseconds); }
    public static void eventDuration(String id, String label, int milliseconds) { Calls.record("eventDuration(SSI)", id, label, milliseconds); }
    public static void updateOnlineConfig() { Calls.record("updateOnlineConfig"); }
    public static String getConfigParams(String name) { Calls.record("getConfigParams", name); return (String) Calls.answer("param:" + name, null); }
}
