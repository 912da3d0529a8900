#pragma once
// The files under the content folder's public/ directory, found by request path: the remote
// configuration, the catalogue and its pictures, the wheel's items, the privacy page, a browser
// build. Nothing outside that directory is ever answered: a path with a ".." or a hidden (dot)
// segment, or one whose real location (symbolic links followed) leaves the directory, is not
// found, exactly as a missing file is.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct StaticFile {
    std::string body;
    std::string contentType;
    std::string etag;          // strong, quoted; the same bytes give the same tag on every server
    std::string cacheControl;  // JSON revalidates every time, so a changed configuration shows at once
};

class StaticContent {
public:
    // How long a browser may keep a file without asking again. A development build changes under
    // the same names many times an hour, so its files are revalidated (by tag) on every load.
    enum class Caching { ByType, AlwaysRevalidate };

    explicit StaticContent(std::filesystem::path publicDir, Caching caching = Caching::ByType);

    // `requestPath` is the decoded path of the request ("/download/config_parking.json").
    std::optional<StaticFile> Find(std::string_view requestPath) const;

    static std::string ContentTypeOf(const std::filesystem::path& file);

private:
    std::filesystem::path root_;  // canonical
    Caching caching_;
};

}  // namespace server
