package com.quenvale.Jubilora;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/** What the game asked of the Java side, and what the doubles answer. */
public final class Calls {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, Object> answers = new HashMap<>();

    private Calls() {}

    /** One entry per call: the method, a tag for its overload, then every argument. */
    static void record(String method, Object... arguments) {
        StringBuilder entry = new StringBuilder(method);
        for (Object argument : arguments) {
            entry.append('|');
            entry.append(argument instanceof String[] ? String.join(",", (String[]) argument) : String.valueOf(argument));
        }
        calls.add(entry.toString());
    }

    static Object answer(String method, Object fallback) {
        return answers.getOrDefault(method, fallback);
    }

    public static void setAnswer(String method, Object value) {
        answers.put(method, value);
    }

    public static List<String> taken() {
        List<String> copy = new ArrayList<>(calls);
        calls.clear();
        return copy;
    }
}
