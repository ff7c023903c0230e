# Build settings: cipher keys, texture key words, identifiers and hosts. They are cache
# variables so that a release build can set its own; the defaults make a working build.
# Everything lands in one generated header; none of it is ever logged.
set(JUBILORA_SAVE_KEY "QuenvaleJubiloraSav" CACHE STRING "RC4 key of the save file (19 letters)")
set(JUBILORA_CONFIG_KEY "QuenvaleJubiloraGameConfig" CACHE STRING "RC4 key of the configuration archive (26 characters)")
set(JUBILORA_ADKIT_KEY "QuenvaleAdKitStore" CACHE STRING "RC4 key of the promotion data file (18 letters)")
set(JUBILORA_TIME_SERVER_URL "http://time.quenvale.com" CACHE STRING "Base URL of the dedicated time server (first time endpoint)")
set(JUBILORA_PROMO_TIME_SERVER_URL "http://adv.quenvale.com:8080" CACHE STRING "Base URL of the promotion server's time endpoint (second time endpoint)")
set(JUBILORA_TEXTURE_KEY_1 "0x5a17c3e9" CACHE STRING "Texture key word 1")
set(JUBILORA_TEXTURE_KEY_2 "0x9b204d6f" CACHE STRING "Texture key word 2")
set(JUBILORA_TEXTURE_KEY_3 "0x3e8a71c5" CACHE STRING "Texture key word 3")
set(JUBILORA_TEXTURE_KEY_4 "0xd46f0b28" CACHE STRING "Texture key word 4")

set(JUBILORA_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in
    ${JUBILORA_GENERATED_DIR}/config/BuildSettings.h @ONLY)
