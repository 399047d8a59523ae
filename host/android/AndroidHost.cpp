// AndroidHost: method lookup and the five call shapes over JNI.
#include "host/android/AndroidHost.h"

namespace oxakit {
namespace {

// Calls static methods of a Java class from C++ by name. attachVM must run first: it fills the two
// variables below, which the other calls read. Each call then takes the thread's environment,
// looks the method up by name and signature, calls it and clears an exception it may have thrown.
// A missing environment, class or method yields false or nullopt.
JavaVM* javaVM = nullptr;
jclass activityClass = nullptr; // global reference

// The calling thread's environment; the rendering thread is a Java thread already.
JNIEnv* environment() {
    JNIEnv* env = nullptr;
    // GetEnv does not attach a thread: on one the VM does not know it fails, and the host call
    // then counts as not made.
    if (!javaVM || javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK)
        return nullptr;
    return env;
}

// The static method, or nullptr (with the pending lookup error cleared) when it is not there.
jmethodID resolve(JNIEnv* env, const std::string& method, const char* signature) {
    if (!env || !activityClass)
        return nullptr;
    jmethodID id = env->GetStaticMethodID(activityClass, method.c_str(), signature);
    // A failed lookup leaves NoSuchMethodError pending, and most JNI functions must not be called
    // until it is cleared.
    if (!id)
        env->ExceptionClear();
    return id;
}

// Java exceptions thrown by the host must not cross into the game.
void clearException(JNIEnv* env) {
    if (env->ExceptionCheck())
        env->ExceptionClear();
}

} // namespace

void AndroidHost::attachVM(JavaVM* vm) {
    javaVM = vm;
    JNIEnv* env = environment();
    if (!env)
        return;
    jclass local = env->FindClass(kActivityClass);
    if (!local) {
        env->ExceptionClear();
        return;
    }
    // The reference from FindClass ends when the native call returns to Java; the global one stays
    // valid for later calls and on other threads.
    activityClass = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
}

bool AndroidHost::callVoid(const std::string& method) {
    JNIEnv* env = environment();
    jmethodID id = resolve(env, method, "()V");
    if (!id)
        return false;
    env->CallStaticVoidMethod(activityClass, id);
    clearException(env);
    // True means the method was found and called, even if it threw.
    return true;
}

bool AndroidHost::callWithInt(const std::string& method, int argument) {
    JNIEnv* env = environment();
    jmethodID id = resolve(env, method, "(I)V");
    if (!id)
        return false;
    env->CallStaticVoidMethod(activityClass, id, static_cast<jint>(argument));
    clearException(env);
    return true;
}

bool AndroidHost::callWithString(const std::string& method, const std::string& argument) {
    JNIEnv* env = environment();
    jmethodID id = resolve(env, method, "(Ljava/lang/String;)V");
    if (!id)
        return false;
    jstring text = env->NewStringUTF(argument.c_str());
    env->CallStaticVoidMethod(activityClass, id, text);
    clearException(env);
    // Local references are otherwise freed only on return to Java, so they would pile up during a
    // long native call.
    env->DeleteLocalRef(text);
    return true;
}

std::optional<bool> AndroidHost::askWithString(const std::string& method, const std::string& argument) {
    JNIEnv* env = environment();
    jmethodID id = resolve(env, method, "(Ljava/lang/String;)Z");
    if (!id)
        return std::nullopt;
    jstring text = env->NewStringUTF(argument.c_str());
    jboolean answer = env->CallStaticBooleanMethod(activityClass, id, text);
    clearException(env);
    env->DeleteLocalRef(text);
    return answer == JNI_TRUE;
}

std::optional<int> AndroidHost::askInt(const std::string& method) {
    JNIEnv* env = environment();
    jmethodID id = resolve(env, method, "()I");
    if (!id)
        return std::nullopt;
    jint answer = env->CallStaticIntMethod(activityClass, id);
    clearException(env);
    return static_cast<int>(answer);
}

} // namespace oxakit
