package com.quenvale.Jubilora;

/** Test double of the sharing bridge class. */
public final class QVJniShareKitHelper {
    private QVJniShareKitHelper() {}

    public static void initShareKit() { Calls.record("initShareKit"); }
    public static String getShareImageFilePath() { Calls.record("getShareImageFilePath"); return (String) Calls.answer("getShareImageFilePath", ""); }
    public static void shareContent(int platform, String first, String second, String picture, String third) { Calls.record("shareContent", platform, first, second, picture, third); }

    public static native String getWechatAppID();
    public static native void didShowShareUI();
    public static native void didShare(int platform);
    public static native void didShareFailed(int platform, String message);
}
