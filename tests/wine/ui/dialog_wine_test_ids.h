// Resource ids of the templates of the dialog base's tests.
#pragma once

#define IDD_BaseDialog 9100
#define IDD_CentredDialog 9101
#define IDC_BaseEdit 9110
#define IDC_BaseDefaultBtn 9111
