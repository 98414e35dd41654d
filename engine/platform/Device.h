#pragma once

#include <string>

namespace engine {

// The languages a device can be set to.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// What the game asks of the device it runs on. The host reports the real values through the
// setters; headless the device is a mid-range phone: 4096 MB, version "2.0", English, region "US",
// on a local network, 60 frames per second.
class Device {
public:
    static int systemMemorySize();  // megabytes
    static const std::string& applicationVersion();
    static SystemLanguage systemLanguage();
    static const std::string& regionCode();  // two letters, "US", "GB", ...
    static NetworkReachability internetReachability();

    static void SetSystemMemorySize(int megabytes);
    static void SetApplicationVersion(std::string version);
    static void SetSystemLanguage(SystemLanguage language);
    static void SetRegionCode(std::string code);
    static void SetInternetReachability(NetworkReachability reachability);

    // The frame rate the host aims for.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

// Render quality the game lowers on weak devices.
class QualitySettings {
public:
    // Multisample anti-aliasing samples; 0 is off.
    static int antiAliasing();
    static void SetAntiAliasing(int samples);
    // Bones that may move one vertex of a skinned mesh.
    static int skinWeights();
    static void SetSkinWeights(int bones);
    // Display refreshes per frame; 0 lets the frame rate target alone pace the frames.
    static int vSyncCount();
    static void SetVSyncCount(int count);
};

}  // namespace engine
