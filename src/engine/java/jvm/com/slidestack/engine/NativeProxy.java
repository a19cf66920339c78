package com.slidestack.engine;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * The Java half of Engine::Java::Proxy: implements any interface by forwarding each call,
 * with its boxed arguments, to the C++ handler set behind {@code handle}.
 */
public final class NativeProxy implements InvocationHandler {
    private final long handle;
    private final String interfaceName;

    private NativeProxy(long handle, String interfaceName) {
        this.handle = handle;
        this.interfaceName = interfaceName;
    }

    public static Object create(Class<?> iface, long handle) {
        return Proxy.newProxyInstance(iface.getClassLoader(), new Class<?>[] {iface},
                new NativeProxy(handle, iface.getName()));
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "equals":
                    return proxy == args[0];
                case "hashCode":
                    return System.identityHashCode(proxy);
                default:
                    return interfaceName + "@native" + handle;
            }
        }
        invoke0(handle, method.getName(), args == null ? new Object[0] : args);
        return defaultFor(method.getReturnType());
    }

    private static Object defaultFor(Class<?> type) {
        if (!type.isPrimitive() || type == void.class) return null;
        if (type == boolean.class) return Boolean.FALSE;
        if (type == char.class) return (char) 0;
        if (type == byte.class) return (byte) 0;
        if (type == short.class) return (short) 0;
        if (type == int.class) return 0;
        if (type == long.class) return 0L;
        if (type == float.class) return 0f;
        return 0d;
    }

    // The handlers must outlive every Java reference to the proxy; they go with it.
    @SuppressWarnings("deprecation")
    @Override
    protected void finalize() {
        release0(handle);
    }

    private static native void invoke0(long handle, String method, Object[] args);

    private static native void release0(long handle);
}
