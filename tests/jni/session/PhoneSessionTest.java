import com.jubilora.engine.EngineNative;
import com.quenvale.Jubilora.QVGameRenderer;
import com.quenvale.Jubilora.QVJniHelper;

import java.io.File;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.LinkedBlockingQueue;

/**
 * A whole session of the game driven from Java as a phone drives it: this class plays the
 * GL surface view (a GL thread that runs queued events, then frames, with a context the
 * platform made current), and the main thread plays the UI thread that delivers touches, keys
 * and the app's pauses. The taps come from a script in the desktop host's format, played with
 * the same timing as the host's --script (a tap lifts 0.05 s after it goes down; each event of
 * a gesture in a frame of its own), at 60 frames per second of game time.
 *
 * At the script's "background" the app pauses (the save must be on disk when the pause
 * returns) and loses its surface and GL context; at "foreground" a new context is made, the
 * renderer's nativeInit runs again and the first picture must equal the last one before the
 * loss, then the app resumes. At the end the state is compared with the host's.
 *
 * Arguments: assets folder, data folder, script, the host's state document, seed, clock.
 * Prints "N passed, N failed"; exits non-zero on any failure.
 */
public final class PhoneSessionTest {
    private static final double INTERVAL = 1.0 / 60;
    private static final int WIDTH = 240;
    private static final int HEIGHT = 400;
    private static final float SCALE = WIDTH / 480f;
    /** Game seconds a script may run before the session is called stuck. */
    private static final double MAX_SECONDS = 600;

    private static native String callNative(String name, String[] args);

    private static int passed;
    private static int failed;

    private static String run(String name, String... args) {
        return callNative(name, args);
    }

    private static void check(String what, Object expected, Object actual) {
        if (String.valueOf(expected).equals(String.valueOf(actual))) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED " + what + ": expected <" + expected + "> but was <" + actual + ">");
        }
    }

    /** The platform's GL surface view: one GL thread, running what was queued in order. */
    static final class SurfaceView {
        private final LinkedBlockingQueue<Runnable> queue = new LinkedBlockingQueue<>();
        private final QVGameRenderer renderer = new QVGameRenderer();
        private volatile Throwable failure;

        SurfaceView() {
            Thread gl = new Thread(this::loop, "GLThread");
            gl.setDaemon(true);
            gl.start();
        }

        void queueEvent(Runnable event) {
            queue.add(event);
        }

        /** Runs body on the GL thread after everything queued before it, and waits for it. */
        String onGLThread(java.util.function.Supplier<String> body) {
            String[] answer = new String[1];
            CountDownLatch done = new CountDownLatch(1);
            queue.add(() -> {
                try {
                    answer[0] = body.get();
                } finally {
                    done.countDown();
                }
            });
            try {
                done.await();
            } catch (InterruptedException interrupted) {
                throw new IllegalStateException(interrupted);
            }
            if (failure != null) {
                throw new IllegalStateException("the GL thread failed", failure);
            }
            return answer[0];
        }

        /** The platform made a context current for a new surface: the renderer's two callbacks. */
        String createSurface() {
            return onGLThread(() -> {
                String made = run("makeContext", String.valueOf(WIDTH), String.valueOf(HEIGHT));
                if (made.equals("ok")) {
                    renderer.onSurfaceCreated();
                    renderer.onSurfaceChanged(WIDTH, HEIGHT);
                }
                return made;
            });
        }

        /** The surface went: the view tells the library, then the platform destroys the context. */
        void destroySurface() {
            queueEvent(EngineNative::nativeSurfaceDestroyed);
            onGLThread(() -> run("destroyContext"));
        }

        /** One frame of the platform's loop: the frame clock moves on, then the renderer draws. */
        void frame(double seconds) {
            onGLThread(() -> {
                run("advance", String.valueOf(seconds));
                renderer.onDrawFrame();
                return "";
            });
        }

        /** The app is paused but the platform's clock goes on: no frame is drawn. */
        void idle(double seconds) {
            onGLThread(() -> run("advance", String.valueOf(seconds)));
        }

        /** A finger event in design points, as the platform reports it: surface pixels, y down. */
        void touch(String phase, float x, float y) {
            int[] ids = {0};
            float[] xs = {x * SCALE};
            float[] ys = {HEIGHT - y * SCALE};
            if (phase.equals("down")) {
                queueEvent(() -> EngineNative.nativeTouchesBegin(ids, xs, ys));
            } else {
                queueEvent(() -> EngineNative.nativeTouchesEnd(ids, xs, ys));
            }
        }

        private void loop() {
            while (true) {
                try {
                    queue.take().run();
                } catch (Throwable thrown) {
                    failure = thrown;
                }
            }
        }
    }

    /** One line of the script, at its time. */
    static final class Line {
        final double time;
        final String[] words;
        final int number;

        Line(double time, String[] words, int number) {
            this.time = time;
            this.words = words;
            this.number = number;
        }
    }

    /** A finger event due at a time, of one gesture. */
    static final class Touch {
        final double time;
        final int gesture;
        final String phase;
        final float x;
        final float y;

        Touch(double time, int gesture, String phase, float x, float y) {
            this.time = time;
            this.gesture = gesture;
            this.phase = phase;
            this.x = x;
            this.y = y;
        }
    }

    static List<Line> parse(File script) throws Exception {
        List<Line> lines = new ArrayList<>();
        double time = 0;
        int number = 0;
        for (String raw : Files.readAllLines(script.toPath())) {
            ++number;
            String text = raw.contains("#") ? raw.substring(0, raw.indexOf('#')) : raw;
            String[] words = text.trim().split("\\s+");
            if (words.length == 0 || words[0].isEmpty()) {
                continue;
            }
            int first = 0;
            if (words[0].equals("at") || words[0].equals("after")) {
                double seconds = Double.parseDouble(words[1]);
                time = words[0].equals("at") ? seconds : time + seconds;
                first = 2;
            }
            String[] command = new String[words.length - first];
            System.arraycopy(words, first, command, 0, command.length);
            lines.add(new Line(time, command, number));
        }
        return lines;
    }

    /** The session: the script's lines and touches played frame by frame. */
    static final class Player {
        private static final double SLACK = 1e-6;
        private final List<Line> lines;
        private final SurfaceView view;
        private final List<Touch> touches = new ArrayList<>();
        private int next;
        private int gestures;
        boolean paused;
        boolean quit;
        boolean holding;

        Player(List<Line> lines, SurfaceView view) {
            this.lines = lines;
            this.view = view;
        }

        boolean finished() {
            return quit || (next == lines.size() && touches.isEmpty());
        }

        void runUntil(double time) {
            holding = false;
            while (next < lines.size() && lines.get(next).time <= time + SLACK) {
                Line line = lines.get(next);
                if (line.words[0].equals("wait") && !matches(line)) {
                    holding = true;
                    break;
                }
                perform(line);
                ++next;
                if (quit) {
                    return;
                }
            }
            Set<Integer> sent = new HashSet<>();
            for (int i = 0; i < touches.size();) {
                Touch touch = touches.get(i);
                boolean due = touch.time <= time + SLACK;
                if (!due || sent.contains(touch.gesture)) {
                    sent.add(touch.gesture);
                    ++i;
                    continue;
                }
                sent.add(touch.gesture);
                view.touch(touch.phase, touch.x, touch.y);
                touches.remove(i);
            }
        }

        private long holdingSince = -1;
        private String before = "";

        /** As the host's wait: true once the state has the value, or (failed) after 10 s of real time. */
        private boolean matches(Line line) {
            String actual = view.onGLThread(() -> run("state", line.words[1]));
            boolean matched = actual.equals(line.words[2]) || actual.equals("\"" + line.words[2] + "\"");
            long now = System.nanoTime();
            if (holdingSince < 0) {
                holdingSince = now;
            }
            if (!matched && now - holdingSince < 10_000_000_000L) {
                return false;
            }
            check("line " + line.number + ": wait " + line.words[1], line.words[2], actual.replace("\"", ""));
            holdingSince = -1;
            return true;
        }

        private void perform(Line line) {
            String[] w = line.words;
            switch (w[0]) {
                case "tap":
                    int gesture = ++gestures;
                    touches.add(new Touch(line.time, gesture, "down", Float.parseFloat(w[1]), Float.parseFloat(w[2])));
                    touches.add(new Touch(line.time + 0.05, gesture, "up", Float.parseFloat(w[1]), Float.parseFloat(w[2])));
                    break;
                case "key":
                    int code = w[1].equals("menu") ? EngineNative.KEYCODE_MENU : EngineNative.KEYCODE_BACK;
                    view.queueEvent(() -> EngineNative.nativeKeyDown(code));
                    break;
                case "expect":
                    String actual = view.onGLThread(() -> run("state", w[1]));
                    check("line " + line.number + ": " + w[1], w[2], actual.replace("\"", ""));
                    break;
                case "wait":
                    break; // done waiting
                case "background":
                    leave();
                    break;
                case "foreground":
                    comeBack();
                    break;
                case "quit":
                    quit = true;
                    break;
                default:
                    check("line " + line.number + " is a command the phone plays", "", w[0]);
            }
        }

        /** The activity's onPause: the pause waits for the game's save; then the surface goes. */
        private void leave() {
            view.onGLThread(() -> run("forgetSaveOnDisk"));
            view.onGLThread(() -> {
                EngineNative.nativePause();
                return "";
            });
            String coins = view.onGLThread(() -> run("state", "coins"));
            check("the save is on disk when the pause returns", coins, run("savedCoins"));
            before = view.onGLThread(() -> run("screenshot", "before"));
            check("the picture before the surface goes has the game in it: " + before, true, !before.endsWith(":0"));
            view.destroySurface();
            paused = true;
        }

        /** The activity's onResume: a new surface and context, nativeInit again, then the resume. */
        private void comeBack() {
            check("a new context for the new surface", "ok", view.createSurface());
            check("the picture after has as many lit pixels", before, view.onGLThread(() -> run("screenshot", "after")));
            check("every texture, text page and shader is back: the same picture", "0",
                view.onGLThread(() -> run("differingPixels", "before", "after")));
            view.queueEvent(EngineNative::nativeResume);
            paused = false;
        }
    }

    /** The bridge's callbacks from a thread of the Java side's own, queued onto the GL thread as they must be. */
    private static void callbacksFromAnotherThread(SurfaceView view) throws Exception {
        view.onGLThread(() -> run("watchPrices"));
        Thread services = new Thread(() -> {
            view.queueEvent(() -> QVJniHelper.didUpdateAllLocalizedPrice(new String[] {"a"}, new String[] {"$1"}));
            // Not queued: refused by the library, which only the GL thread may drive.
            EngineNative.nativeStep();
        }, "services");
        services.start();
        services.join();
        check("the callback ran once, on the GL thread", "1:0", view.onGLThread(() -> run("prices")));
        check("a frame from another thread is refused", "true", run("logged", "EngineNative.nativeStep called off the GL thread: ignored"));
    }

    public static void main(String[] arguments) throws Exception {
        String assets = arguments[0];
        File data = new File(arguments[1]);
        List<Line> script = parse(new File(arguments[2]));
        String hostState = arguments[3];
        System.loadLibrary("jubilora_jni");
        data.mkdirs();
        EngineNative.nativeSetContext(null, data.getPath());
        SurfaceView view = new SurfaceView();
        // The GL thread is the game's one thread: its clock, servers and HTTP client start there.
        check("prepared", "ok", view.onGLThread(() -> run("prepare", assets, arguments[4], arguments[5], "en")));
        check("the first surface gets a GL ES 2 context", "ok", view.createSurface());
        Player player = new Player(script, view);
        int frame = 0;
        int held = 0;
        double sessionTime = 0;
        boolean calledBack = false;
        while (!player.finished() && sessionTime < MAX_SECONDS) {
            double now = (frame - held) * INTERVAL;
            double dt = now - sessionTime;
            sessionTime = now;
            player.runUntil(sessionTime);
            if (player.quit) {
                break;
            }
            if (player.holding) {
                ++held; // game time stands still while the script waits, as the host's does
            }
            double step = player.holding ? 0 : dt;
            if (player.paused) {
                view.idle(step);
            } else {
                view.frame(step);
            }
            if (!calledBack && sessionTime >= 20) {
                callbacksFromAnotherThread(view);
                calledBack = true;
            }
            ++frame;
            if (frame % 600 == 0) {
                System.out.println("frame " + frame + ", " + sessionTime + " s of game time");
            }
        }
        check("the script ran to its end", true, player.finished());

        String differences = view.onGLThread(() -> run("compareWithHost", hostState, "coins", "user.coinsCount",
            "user.playTimes", "user.totalBet", "user.totalBonus", "user.rateModify", "user.dailyRewardStep",
            "user.lastGetCoinTime", "user.lastDailyRewardTime", "play.state", "play.bets", "play.totalBet",
            "play.winIndex", "play.winCoins", "play.stakeCoins", "play.rollNumber", "play.bigSmallChoice",
            "play.roundCount"));
        check("the same coins, bets and settlement as the desktop host", "", differences);
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
