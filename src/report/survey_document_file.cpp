/*
 * Draws the report's bytes into a document in memory, turning a DocumentError or exhausted memory
 * into a result that carries the problem text.
 */
#include "report/survey_document_file.h"

#include <new>

#include "documents/document_error.h"
#include "documents/documents.h"
#include "session/session.h"

namespace musurvey {

SurveyDocument drawSurveyDocument(Session& session, const std::string& reportBytes) {
  // Filled at most once per session; later calls reuse it.
  if (!session.documents) session.documents = hostDocumentSetup();
  const DocumentSetup& setup = *session.documents;
  // Guards the dereference of fonts below; drawn stays false with an empty problem, unlike a
  // failure.
  if (!setup.fonts) return {};
  try {
    return {true,
            surveyDocument(reportBytes, session.settings, session.data, setup.paper, *setup.fonts),
            ""};
  } catch (const DocumentError& failure) {
    return {false, "", failure.what()};
  } catch (const std::bad_alloc&) {
    return {false, "", "out of memory"};
  }
}

}  // namespace musurvey
