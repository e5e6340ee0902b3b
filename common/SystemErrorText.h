// Chinese texts for the system's error numbers and for file errors that name their file.
#pragma once

#include <string>
#include <string_view>

// The reason behind an errno value, in Chinese ("磁盘空间不足" for ENOSPC).
std::string SystemErrorText(int error);

// "<what>“<path>”：<reason>。", e.g. FileErrorText("无法写入文件", "/a/b.qlc", ENOSPC).
std::string FileErrorText(std::string_view what, std::string_view path, int error);

// "“<path>”不是普通文件，无法打开。": a FIFO, device or folder where a file is to be read.
std::string NotRegularFileText(std::string_view path);
