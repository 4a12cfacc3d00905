// The environment variable that names the system's folder for scratch files.
#pragma once

// TMPDIR on POSIX systems; on Windows TMP, the first one GetTempPathW reads.
#ifdef _WIN32
inline constexpr const char* kTemporaryFolderVariable = "TMP";
#else
inline constexpr const char* kTemporaryFolderVariable = "TMPDIR";
#endif
