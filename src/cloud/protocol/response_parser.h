#pragma once

#include "cloud/http/http_request.h"
#include "cloud/protocol/web_defs.h"
#include "cloud/protocol/web_records.h"

// How the answers of the cloud service are read. The connector uses these; they touch nothing else.

/// Whether the transfer brought an answer: `weNoError` for HTTP status 200, `weUserCancel` for a cancelled request,
/// else `weNoConnection` with the reason in `ErrorMessage`.
tWebConnectResult CheckTransport(const tAsyncHTTPSend& aRequest, tResponseData& aData);

/// Reads a response body into the record, which it clears first. A failure that the service reports gives its result
/// and `ErrorMessage`; a body that cannot be read gives `weUnknownError` when it is empty, else `weParserError`.
tWebConnectResult ParseResponse(const QByteArray& aBody, tResponseData& aData);
