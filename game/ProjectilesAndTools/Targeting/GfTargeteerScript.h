#pragma once
// The script class "GcTargeteer": targeteers that scripts make and aim themselves.

// Referenced wherever the targeteer is linked, so that a static link keeps the registrations.
void GrLinkTargeteerScript();
