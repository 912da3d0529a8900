/*
 * Answers a request path with a file's bytes and the headers that go with them, or with nothing.
 * The path is first checked as text, then resolved on disk and compared with the root fixed at
 * construction, and only then is the file read. Each call reads the file afresh and changes no
 * member, so an edited file shows up on the next call with a new tag.
 */
#include "server/StaticContent.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

namespace server {

namespace {

// FNV-1a, 64 bits: content-derived, so every process behind a load balancer tags a file alike.
std::string ContentTag(const std::string& body) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : body) {
        // Without the cast, bytes above 127 would be sign-extended where char is signed, and the
        // tag would differ between platforms.
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    char text[48];
    // At most 35 characters and the terminator with a 64-bit size. An empty body gives
    // "cbf29ce484222325-0", quotes included.
    std::snprintf(text, sizeof text, "\"%016llx-%zx\"", static_cast<unsigned long long>(hash), body.size());
    return text;
}

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos ||
        path.find('\\') != std::string_view::npos) {
        return false;
    }
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        if (segment.empty() || segment.front() == '.') {
            return false;  // "//", ".", "..", and hidden files such as .git
        }
        // The last segment has no slash after it and ends the loop. "a/" passes too, as its
        // trailing slash leaves nothing to check.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return true;
}

// Compares whole path components, so /srv/public2/x is not inside /srv/public, as a plain string
// prefix would have it. The root itself does not count as inside.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& file) {
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end() && fileAt != file.end();
}

}  // namespace

StaticContent::StaticContent(std::filesystem::path publicDir, Caching caching) : caching_(caching) {
    std::error_code ec;
    root_ = std::filesystem::canonical(publicDir, ec);
    if (ec) {
        root_ = publicDir.lexically_normal();
    }
}

std::optional<StaticFile> StaticContent::Find(std::string_view requestPath) const {
    if (requestPath.empty() || requestPath.front() != '/' || !IsSafeRelativePath(requestPath.substr(1))) {
        return std::nullopt;
    }
    std::error_code ec;
    // The leading slash must go: joining an absolute path would replace the root instead of
    // extending it. A missing file makes canonical fail, which sets ec.
    const std::filesystem::path file = std::filesystem::canonical(root_ / requestPath.substr(1), ec);
    if (ec || !IsInside(root_, file) || !std::filesystem::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    StaticFile found;
    found.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    found.contentType = ContentTypeOf(file);
    found.etag = ContentTag(found.body);
    const bool revalidate =
        caching_ == Caching::AlwaysRevalidate || found.contentType.starts_with("application/json");
    // "no-cache" still lets a browser store the file, but it must ask with the tag before using it
    // again.
    found.cacheControl = revalidate ? "no-cache" : "public, max-age=3600";
    return found;
}

std::string StaticContent::ContentTypeOf(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> kTypes = {
        {".json", "application/json"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".html", "text/html; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"},
        {".css", "text/css"},
        {".js", "text/javascript"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
    };
    // The extension is matched case-sensitively, so ".PNG" gets the general binary type.
    const auto type = kTypes.find(file.extension().string());
    return type != kTypes.end() ? type->second : "application/octet-stream";
}

}  // namespace server
