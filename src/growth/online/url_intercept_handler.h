#pragma once

#include <optional>
#include <string>

// The links by which a page hands the game a photo or a world: "vimokelmo://;ACTION;ADDRESS IN BASE64".
namespace kelmo::UrlInterceptHandler {

// Starts the download on the web-view scene's root. Any other link is ignored, as is one that comes during a download.
void HandleUrlIntercept(std::string_view link);

// Nothing unless the text is standard, padded Base64.
std::optional<std::string> DecodeUrl(std::string_view base64);

}  // namespace kelmo::UrlInterceptHandler
