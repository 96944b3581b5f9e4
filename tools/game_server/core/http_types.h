// One HTTP request as the stand-in server's routes see it, and the answer they give. Plain values:
// the transport turns them into and out of the wire.
#pragma once

#include <map>
#include <string>

namespace vxserver {

struct HttpIn {
  std::string method;                         // "GET", "POST", ...
  std::string path;                           // without the query
  std::map<std::string, std::string> query;   // decoded
  std::map<std::string, std::string> headers; // names in lower case
  std::string body;
};

struct HttpOut {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
  std::string location;  // a redirect's address (with status 302)
  // Test rules: the answer is held back this long, or never given (the connection is closed).
  double delay_seconds = 0.0;
  bool drop = false;
};

// A JSON answer with the given status.
[[nodiscard]] HttpOut json_reply(int status, const std::string& json_text);
// {"error": message} with the status.
[[nodiscard]] HttpOut error_reply(int status, const std::string& message);

}  // namespace vxserver
