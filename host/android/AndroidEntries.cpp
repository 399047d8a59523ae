// The native entries the phone's host calls: library load, the renderer's initialisation
// with the surface size, and the configuration query. Everything behind them is plain C++.
#include "app/LaunchConfig.h"
#include "app/RendererEntry.h"
#include "framework/OxaBridge.h"
#include "host/android/AndroidHost.h"

#include <jni.h>

#include <memory>

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    oxakit::AndroidHost::attachVM(vm);
    return JNI_VERSION_1_4;
}

// First surface: launch; every later one: graphics restore.
JNIEXPORT void JNICALL Java_com_velbrook_rovanel_GameRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                         jint height) {
    if (!oxakit::OxaBridge::host())
        oxakit::OxaBridge::setHost(std::make_unique<oxakit::AndroidHost>());
    RendererEntry::shared().initRenderer(width, height);
}

JNIEXPORT jstring JNICALL Java_com_velbrook_rovanel_MainActivity_nativeGetID(JNIEnv* env, jclass, jint code) {
    oxakit::OxaBridge::init(launchBridgeConfig());
    return env->NewStringUTF(oxakit::OxaBridge::getID(code).c_str());
}

} // extern "C"
