// The digits of base64 (RFC 4648's standard alphabet), for the readers and
// writers of base64 text.
#pragma once

// The 64 digits in the order of their values.
inline constexpr const char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of base64 digit `c`, or -1 for any other character ("=" included).
inline int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
