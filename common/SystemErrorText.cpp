// Chinese texts for the system's error numbers and for file errors that name their file.
#include "common/SystemErrorText.h"

#include <cerrno>

// Several numbers share one text (EBUSY and ETXTBSY, EMFILE and ENFILE, ENXIO and ENODEV); any
// other number, 0 included, gives the generic text followed by the number.
std::string SystemErrorText(int error) {
    switch (error) {
        case ENOENT: return "文件或文件夹不存在";
        case EACCES: return "没有访问权限";
        case EPERM: return "不允许此操作";
        case EROFS: return "文件系统是只读的";
        case ENOSPC: return "磁盘空间不足";
        case EDQUOT: return "超出磁盘配额";
        case EFBIG: return "文件太大";
        case EISDIR: return "这是一个文件夹";
        case ENOTDIR: return "路径中有一部分不是文件夹";
        case ENAMETOOLONG: return "文件名太长";
        case ELOOP: return "符号链接的层数太多";
        case EBUSY:
        case ETXTBSY: return "文件正在使用";
        case EMFILE:
        case ENFILE: return "打开的文件太多";
        case ENOMEM: return "内存不足";
        case EIO: return "输入输出错误";
        case EXDEV: return "不能跨文件系统移动文件";
        case ENXIO:
        case ENODEV: return "设备不存在";
        default: return "系统错误 " + std::to_string(error);
    }
}

// The path goes in as given between full-width quotes, then a full-width colon, the reason and a
// full-width full stop.
std::string FileErrorText(std::string_view what, std::string_view path, int error) {
    std::string text(what);
    text += "“";
    text += path;
    text += "”：";
    text += SystemErrorText(error);
    text += "。";
    return text;
}

// Quoted as in FileErrorText, but with a fixed reason and no error number.
std::string NotRegularFileText(std::string_view path) {
    std::string text = "“";
    text += path;
    text += "”不是普通文件，无法打开。";
    return text;
}
