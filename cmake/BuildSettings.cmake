# Build settings: cipher keys, texture key words, identifiers and hosts. They are cache
# variables so that a release build can set its own; the defaults make a working build.
# Everything lands in one generated header; none of it is ever logged.
set(JUBILORA_SAVE_KEY "QuenvaleJubiloraSav" CACHE STRING "RC4 key of the save file (19 letters)")
set(JUBILORA_CONFIG_KEY "QuenvaleJubiloraGameConfig" CACHE STRING "RC4 key of the configuration archive (26 characters)")
set(JUBILORA_ADKIT_KEY "QuenvaleAdKitStore" CACHE STRING "RC4 key of the promotion data file (18 letters)")
# The time is asked over https only, so that nobody on the way can set the player's clock.
set(JUBILORA_TIME_SERVER_URL "https://time.quenvale.com" CACHE STRING "Base URL of the dedicated time server (first time endpoint; https)")
set(JUBILORA_PROMO_TIME_SERVER_URL "https://adv.quenvale.com:8080" CACHE STRING "Base URL of the promotion server's time endpoint (second time endpoint; https)")
# A server time before this (seconds since 1970; 2024-01-01 00:00 UTC) is a wrong answer:
# no player of this build lives before it. A release sets the date it was built on.
set(JUBILORA_BUILD_DATE_SECONDS "1704067200" CACHE STRING "Seconds since 1970 of the build's date; earlier server times are refused")
# Identifiers the Java side asks for (advert networks, sharing), the support address and
# the hosts of the store's web pages and of the promotion list.
set(JUBILORA_ADMOB_BANNER_ID "ca-app-pub-3940256099942544/6300978111" CACHE STRING "AdMob banner ad-unit id (38 characters)")
set(JUBILORA_ADMOB_INTERSTITIAL_ID "ca-app-pub-3940256099942544/1033173712" CACHE STRING "AdMob interstitial ad-unit id (38 characters)")
set(JUBILORA_YOUMI_APP_ID "a1b2c3d4e5f60718" CACHE STRING "YouMi app id (16 characters)")
set(JUBILORA_YOUMI_APP_SECRET "0f1e2d3c4b5a6978" CACHE STRING "YouMi app secret (16 characters)")
set(JUBILORA_TAPJOY_APP_ID "5d3c1f2a-7b84-4e69-a0c1-2f3e4d5c6b7a" CACHE STRING "Tapjoy app id (36-character UUID)")
set(JUBILORA_TAPJOY_APP_SECRET "Qv7Tj2Xk9Lm4Np6Rs8Tu" CACHE STRING "Tapjoy app secret (20 characters)")
set(JUBILORA_LIMEI_WALL_UNIT_ID "4f9a2c6e8b1d3f5a7c9e0b2d4f6a8c1e" CACHE STRING "LiMei offer-wall unit id (32 characters)")
set(JUBILORA_WAPS_APP_ID "9c8b7a6f5e4d3c2b1a0f9e8d7c6b5a41" CACHE STRING "Waps app id (32 characters)")
set(JUBILORA_CHARTBOOST_APP_ID "5f1a2b3c4d5e6f7a8b9c0d1e" CACHE STRING "Chartboost app id (24 characters)")
set(JUBILORA_CHARTBOOST_APP_SECRET "7e6d5c4b3a29180f7e6d5c4b3a29180f7e6d5c4b" CACHE STRING "Chartboost signature secret (40 characters)")
set(JUBILORA_VUNGLE_APP_ID "com.quenvale.JubiloraApp" CACHE STRING "Vungle app id, the app's package identifier (24 characters)")
set(JUBILORA_ADCOLONY_APP_ID "app1a2b3c4d5e6f7a8b9c" CACHE STRING "AdColony app id (21 characters)")
set(JUBILORA_ADCOLONY_ZONE_ID "vz1a2b3c4d5e6f7a8b9c" CACHE STRING "AdColony zone id (20 characters)")
set(JUBILORA_WECHAT_APP_ID "wx1a2b3c4d5e6f7a8b" CACHE STRING "WeChat app id (18 characters)")
set(JUBILORA_SUPPORT_ADDRESS "support@quenvale.com" CACHE STRING "Address of the support mail")
set(JUBILORA_STORE_WEB_HOST "play.google.com" CACHE STRING "Host of the app store's web pages")
set(JUBILORA_STORE_URL_SCHEME "market" CACHE STRING "URL scheme of the app store's own links, which a promoted game's app URL may use besides http and https")
set(JUBILORA_PROMO_SERVER_URL "https://adv.quenvale.com:8080" CACHE STRING "Base URL (scheme, host, optional port) of the promotion list server")
set(JUBILORA_TEXTURE_KEY_1 "0x5a17c3e9" CACHE STRING "Texture key word 1")
set(JUBILORA_TEXTURE_KEY_2 "0x9b204d6f" CACHE STRING "Texture key word 2")
set(JUBILORA_TEXTURE_KEY_3 "0x3e8a71c5" CACHE STRING "Texture key word 3")
set(JUBILORA_TEXTURE_KEY_4 "0xd46f0b28" CACHE STRING "Texture key word 4")

# Build folders made when the hosts' defaults were plain http keep those in their cache:
# move the untouched old defaults to the https ones.
foreach(setting_and_old IN ITEMS "JUBILORA_TIME_SERVER_URL=http://time.quenvale.com"
        "JUBILORA_PROMO_TIME_SERVER_URL=http://adv.quenvale.com:8080" "JUBILORA_PROMO_SERVER_URL=http://adv.quenvale.com:8080")
    string(REPLACE "=" ";" setting_and_old "${setting_and_old}")
    list(GET setting_and_old 0 setting)
    list(GET setting_and_old 1 old_default)
    if("${${setting}}" STREQUAL "${old_default}")
        string(REPLACE "http://" "https://" new_default "${old_default}")
        get_property(help CACHE ${setting} PROPERTY HELPSTRING)
        set(${setting} "${new_default}" CACHE STRING "${help}" FORCE)
    endif()
endforeach()

set(JUBILORA_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in
    ${JUBILORA_GENERATED_DIR}/config/BuildSettings.h @ONLY)

