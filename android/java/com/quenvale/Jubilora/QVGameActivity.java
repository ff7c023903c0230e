package com.quenvale.Jubilora;

import android.app.Activity;
import android.os.Bundle;

import com.jubilora.engine.EngineNative;
import com.jubilora.engine.EngineSurfaceView;

/**
 * What the game's activity does at each step of its life; the advert, store and analytics
 * services of QVJniHelper, QVJniUmengHelper and QVJniShareKitHelper start beside this.
 */
public class QVGameActivity extends Activity {
    static {
        // JNI_OnLoad keeps the VM and connects the bridge before any call.
        System.loadLibrary("jubilora");
    }

    private EngineSurfaceView view;

    @Override
    protected void onCreate(Bundle saved) {
        super.onCreate(saved);
        // Before the first surface, so on this thread: the APK's assets and the save folder.
        EngineNative.nativeSetContext(getAssets(), getFilesDir().getAbsolutePath());
        view = new EngineSurfaceView(this, new QVGameRenderer());
        setContentView(view);
    }

    @Override
    protected void onPause() {
        // Returns once the game has saved (or after the view's bounded wait).
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
    }
}
