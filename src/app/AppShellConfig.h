/*
 * Turns the build's macro settings into typed string constants that the root hands to its
 * services. A macro given by the build wins; otherwise the default in its guarded group applies.
 * The constants point at string literals, so they stay valid for the whole run and nobody frees
 * them.
 */
#pragma once
// The build's configuration of the ad, rating and promotion services and the privacy page (CMake
// cache settings; the defaults below only serve a build made without them).
namespace sudrovan::config {

#ifndef SUDROVAN_AD_ANDROID_BANNER
// The guard above tests the Android banner alone, yet covers all nine settings here. A build that
// defines that one must define the other eight too, or the constants below will not compile.
#define SUDROVAN_AD_ANDROID_BANNER "ca-app-pub-0000000000000000/0000000001"
#define SUDROVAN_AD_ANDROID_INTERSTITIAL "ca-app-pub-0000000000000000/0000000002"
#define SUDROVAN_AD_IOS_BANNER "ca-app-pub-0000000000000000/0000000003"
#define SUDROVAN_AD_IOS_INTERSTITIAL "ca-app-pub-0000000000000000/0000000004"
#define SUDROVAN_PROMO_GAME_KEY "00000000000000000000000000000000"
#define SUDROVAN_NET2_ANDROID_APP_ID "000000000000000000000000"
#define SUDROVAN_NET2_ANDROID_APP_SIGNATURE "0000000000000000000000000000000000000000"
#define SUDROVAN_NET2_IOS_APP_ID "IOS_APP_ID"
#define SUDROVAN_NET2_IOS_APP_SIGNATURE "IOS_APP_SIGNATURE"
#endif
#ifndef SUDROVAN_PORTAL_MORE_URL
// This group works the same way: the more-games address decides for all four portal settings, so
// they are set together.
#define SUDROVAN_PORTAL_MORE_URL "https://games.sudrovan.invalid/"
#define SUDROVAN_PORTAL_FACEBOOK_URL "https://facebook.sudrovan.invalid/maker"
#define SUDROVAN_PORTAL_TEXT_URL "https://games.sudrovan.invalid/"
#define SUDROVAN_PORTAL_REPORT_HOST "https://track.sudrovan.invalid"
#endif
#ifndef SUDROVAN_PRIVACY_URL
// The privacy page has its own guard and can be set alone.
#define SUDROVAN_PRIVACY_URL "https://sudrovan.invalid/privacy-policy.html"
#endif

// `inline` lets many source files include this header and still share one definition of each
// constant.
inline constexpr const char* AD_ANDROID_BANNER = SUDROVAN_AD_ANDROID_BANNER;
inline constexpr const char* AD_ANDROID_INTERSTITIAL = SUDROVAN_AD_ANDROID_INTERSTITIAL;
inline constexpr const char* AD_IOS_BANNER = SUDROVAN_AD_IOS_BANNER;
inline constexpr const char* AD_IOS_INTERSTITIAL = SUDROVAN_AD_IOS_INTERSTITIAL;
inline constexpr const char* PROMO_GAME_KEY = SUDROVAN_PROMO_GAME_KEY;
inline constexpr const char* NET2_ANDROID_APP_ID = SUDROVAN_NET2_ANDROID_APP_ID;
inline constexpr const char* NET2_ANDROID_APP_SIGNATURE = SUDROVAN_NET2_ANDROID_APP_SIGNATURE;
inline constexpr const char* NET2_IOS_APP_ID = SUDROVAN_NET2_IOS_APP_ID;
inline constexpr const char* NET2_IOS_APP_SIGNATURE = SUDROVAN_NET2_IOS_APP_SIGNATURE;
inline constexpr const char* PRIVACY_URL = SUDROVAN_PRIVACY_URL;
inline constexpr const char* PORTAL_MORE_URL = SUDROVAN_PORTAL_MORE_URL;
inline constexpr const char* PORTAL_FACEBOOK_URL = SUDROVAN_PORTAL_FACEBOOK_URL;
inline constexpr const char* PORTAL_TEXT_URL = SUDROVAN_PORTAL_TEXT_URL;
inline constexpr const char* PORTAL_REPORT_HOST = SUDROVAN_PORTAL_REPORT_HOST;

}  // namespace sudrovan::config
